#!/usr/bin/env bash
# Lancé une fois par Gradescope quand l'image de correction est construite :
# installe algrel et ses compagnons depuis le paquet Debian joint à l'archive.
set -euo pipefail
apt-get update
apt-get install -y /autograder/source/algrel_*.deb
