#!/bin/sh
# Prints the path of the demo's file-list signing key, BUILD/content-signing-key.pem, after making
# it when there is none (an Ed25519 private key, readable by its owner only). It belongs to that
# build folder alone and is never committed: a real game keeps its own key outside the repository
# (docs/shipping-content.md). Two jobs that start together keep whichever key was made first.
# Usage: scripts/signing-key.sh BUILD
set -eu
build="$1"
key="$build/content-signing-key.pem"
if [ ! -f "$key" ]; then
  mkdir -p "$build"
  made="$key.$$"
  if ! (umask 077 && openssl genpkey -algorithm ed25519 -out "$made") >/dev/null 2>&1; then
    rm -f "$made"
    echo "signing-key: openssl could not make a key in $key" >&2
    exit 1
  fi
  ln "$made" "$key" 2>/dev/null || true
  rm -f "$made"
fi
echo "$key"
