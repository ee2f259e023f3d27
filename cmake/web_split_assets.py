#!/usr/bin/env python3
"""Moves the assets of FOLDER that cmake/web_first_files.txt does not name into LATER (same layout):
python3 web_split_assets.py RULES FOLDER LATER"""
import fnmatch
import os
import shutil
import sys

rules, folder, later = sys.argv[1:4]
patterns = [line.strip() for line in open(rules) if line.strip() and not line.startswith("#")]
shutil.rmtree(later, ignore_errors=True)
os.makedirs(later)
for root, _, files in os.walk(folder):
    for name in files:
        path = os.path.relpath(os.path.join(root, name), folder).replace(os.sep, "/")
        if not any(fnmatch.fnmatchcase(path, p) for p in patterns):
            os.makedirs(os.path.dirname(os.path.join(later, path)), exist_ok=True)
            shutil.move(os.path.join(folder, path), os.path.join(later, path))
