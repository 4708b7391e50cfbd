#!/usr/bin/env bash
# Serves the sample self-promotion set (data/selfpromo: the games list, its icons and a
# campaign) over HTTPS on loopback, with a certificate made for 127.0.0.1 on the spot, so the
# menu's "More games" and the campaign can be seen working:
#
#   scripts/selfpromo-server.sh [PORT]          (default 8443; Ctrl-C stops it)
#   tabletop play --web-base https://127.0.0.1:8443 --web-ca <the printed certificate>
#
# Without it (or with a wrong --web-base) the list says "SERVER IS UNAVAILABLE".
set -euo pipefail
port="${1:-8443}"
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${SELFPROMO_CERT_DIR:-$(mktemp -d /tmp/tt-selfpromo-XXXXXX)}"
mkdir -p "$dir"
if [ ! -s "$dir/cert.pem" ]; then
  openssl req -x509 -newkey rsa:2048 -nodes -subj "/CN=127.0.0.1" -addext "subjectAltName=IP:127.0.0.1" \
    -days 2 -keyout "$dir/key.pem" -out "$dir/cert.pem" >/dev/null 2>&1
fi
echo "selfpromo: https://127.0.0.1:$port/selfpromo/selfpromo.txt"
echo "selfpromo: --web-base https://127.0.0.1:$port --web-ca $dir/cert.pem"
# Only data/selfpromo is reachable: the server's root holds nothing but a link to it.
www="$dir/www"
mkdir -p "$www"
ln -sfn "$root/data/selfpromo" "$www/selfpromo"
exec python3 - "$port" "$www" "$dir/cert.pem" "$dir/key.pem" <<'PY'
import functools, http.server, ssl, sys
port, www, cert, key = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=www)
httpd = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
ctx.load_cert_chain(cert, key)
httpd.socket = ctx.wrap_socket(httpd.socket, server_side=True)
httpd.serve_forever()
PY
