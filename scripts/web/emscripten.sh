# Sourced by the WebAssembly build's scripts: what Debian's emscripten needs around it.
# emcc's own JavaScript passes need Debian's node modules.
export NODE_PATH=/usr/share/nodejs
# Programs built for node read their files by path, which node's own fetch cannot.
export NODE_OPTIONS=--no-experimental-fetch
# apt's helpers cannot write to a private /tmp.
[[ -w /tmp ]] || export TMPDIR=/var/tmp
