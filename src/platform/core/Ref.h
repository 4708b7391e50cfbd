#pragma once
// EngineObject: the identity every scene object, transform and component has.
// Ref<T>: a weak handle to one; it reads as null once its target's destruction has been
// carried out (never during the frame in which Destroy was called).
//
// Ref copies made while an object tree is being copied (see CopyContext) are recorded, so
// that references pointing inside the copied tree can be re-pointed at the copies.
#include <memory>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/core/Assert.h"

namespace eng {

struct LifeToken {
  bool alive = true;
};

class EngineObject {
 public:
  EngineObject() : token_(std::make_shared<LifeToken>()) {}
  // A copy is a new object with its own identity.
  EngineObject(const EngineObject&) : token_(std::make_shared<LifeToken>()) {}
  EngineObject& operator=(const EngineObject&) { return *this; }
  virtual ~EngineObject() { token_->alive = false; }

  const std::shared_ptr<LifeToken>& Token() const { return token_; }
  // False once the engine has carried out this object's destruction.
  bool Alive() const { return token_->alive; }

 protected:
  friend class World;
  void MarkDead() { token_->alive = false; }

 private:
  std::shared_ptr<LifeToken> token_;
};

class RefBase;
class World;

// While alive on a thread, every RefBase copy-constructed there is recorded; Repoint() then
// redirects the recorded refs whose target was copied (source -> copy map). Both lists are
// plain vectors: a copy is usually one object with a few components, made many times over (a
// layout loaded), and hash tables cost an allocation per entry. Past a few hundred refs they
// move to a hash set, where a ref that ends is found at once.
class CopyContext {
 public:
  CopyContext();
  ~CopyContext();
  CopyContext(const CopyContext&) = delete;
  CopyContext& operator=(const CopyContext&) = delete;

  static CopyContext* Active();
  // Each source is mapped once.
  void Map(const EngineObject* source, EngineObject* copy) { map_.emplace_back(source, copy); }
  void Record(RefBase* ref) {
    if (many_.empty() && refs_.size() < kFewRefs) refs_.push_back(ref);
    else RecordMany(ref);
  }
  // A ref that ends during the copy is most often the one recorded last: searched from there
  // (a big copy keeps its refs in a hash set instead).
  void Forget(RefBase* ref) {
    if (!many_.empty()) {
      many_.erase(ref);
      return;
    }
    for (size_t i = refs_.size(); i-- > 0;)
      if (refs_[i] == ref) {
        refs_[i] = refs_.back();
        refs_.pop_back();
        return;
      }
  }
  // Re-points every recorded ref; call once the whole copy exists.
  void Repoint();

  struct Spare;

 private:
  CopyContext* previous_;
  static constexpr size_t kFewRefs = 256;
  void RecordMany(RefBase* ref);

  std::vector<std::pair<const EngineObject*, EngineObject*>> map_;
  std::vector<RefBase*> refs_;  // while few; empty once many_ is used
  std::unordered_set<RefBase*> many_;
};

class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(const EngineObject* o) : ptr_(const_cast<EngineObject*>(o)), token_(o ? o->Token() : nullptr) {}
  RefBase(const RefBase& o) : ptr_(o.ptr_), token_(o.token_) { RecordIfCopying(); }
  RefBase(RefBase&& o) noexcept : ptr_(o.ptr_), token_(std::move(o.token_)) { RecordIfCopying(); }
  RefBase& operator=(const RefBase& o) {
    ptr_ = o.ptr_;
    token_ = o.token_;
    return *this;
  }
  RefBase& operator=(RefBase&& o) noexcept {
    ptr_ = o.ptr_;
    token_ = std::move(o.token_);
    return *this;
  }
  ~RefBase() {
    if (CopyContext* c = CopyContext::Active()) c->Forget(this);
  }

  EngineObject* GetBase() const { return token_ && token_->alive ? ptr_ : nullptr; }
  // Drops the target.
  void Reset() {
    ptr_ = nullptr;
    token_.reset();
  }

 private:
  friend class CopyContext;
  void RecordIfCopying() {
    if (ptr_ != nullptr) {
      if (CopyContext* c = CopyContext::Active()) c->Record(this);
    }
  }
  EngineObject* ptr_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const T* p) : RefBase(static_cast<const EngineObject*>(p)) {}
  Ref(const T& p) : RefBase(static_cast<const EngineObject*>(&p)) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& o) : RefBase(static_cast<const RefBase&>(o)) {}

  // The target, or nullptr once it has been destroyed (or when never set).
  T* Get() const { return static_cast<T*>(GetBase()); }
  // Dereferencing an empty or dead Ref is a broken contract (test it or use Get() first).
  T* operator->() const {
    T* p = Get();
    ENG_ASSERT(p != nullptr, "Ref<T>: dereferenced while null or destroyed");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
};

}  // namespace eng
