#pragma once
// While one of these lives, every write to a regular file by this process fails as on a full
// disk (the file-size limit is 0, the signal for exceeding it ignored): a store whose file
// cannot be written. Files already open stay readable.
#include <sys/resource.h>

#include <csignal>

namespace eng::test {

class FileWritesFail {
 public:
  FileWritesFail() {
    getrlimit(RLIMIT_FSIZE, &before_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit none = before_;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
  }
  ~FileWritesFail() {
    setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, previous_);
  }
  FileWritesFail(const FileWritesFail&) = delete;
  FileWritesFail& operator=(const FileWritesFail&) = delete;

 private:
  rlimit before_{};
  void (*previous_)(int) = nullptr;
};

}  // namespace eng::test
