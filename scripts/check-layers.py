#!/usr/bin/env python3
"""The include check of the layers.

Every library of the program sees src/ as its include root, so an include
that runs upward (a table engine file naming the framework, the command
line naming a dialog) would compile. This check reads the link graph that
CMake writes from the library definitions (layers.txt in the build tree: one
line per library, "name:folders:links") and fails

- on an #include "folder/..." in a file of src/ whose folder is neither the
  file's own library's nor one of the libraries it links, directly or
  through them;
- on a cycle among the libraries' links;
- on a file of src/ that no library holds, and on an include of a folder
  that no library holds.

Given the build directory too, it also reads the built static libraries
(lib<name>.a, with nm) and fails on a symbol a library uses that only a
library outside its links defines: a declaration below whose definition
lies above would pass the include check, but not this one.

Usage: check-layers.py LAYERS_TXT SRC_DIR [BUILD_DIR]
Exit status 0 when all is in order, 1 with one line per fault otherwise.
"""

import os
import re
import shutil
import subprocess
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc')


class Layer:
    def __init__(self, name, parts, links):
        self.name = name
        self.parts = parts  # folders (or single files) under src/
        self.links = links


def read_layers(path):
    layers = {}
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line:
                continue
            fields = line.split(':')
            if len(fields) != 3:
                raise ValueError(f'{path}:{number}: not "name:folders:links": {line}')
            name, parts, links = (field.split() for field in fields)
            if len(name) != 1:
                raise ValueError(f'{path}:{number}: one name expected: {line}')
            layers[name[0]] = Layer(name[0], parts, links)
    return layers


def find_cycle(layers):
    """A cycle of links as a list of names (first repeated at the end), or None."""
    state = {}  # name -> 1 on the current path, 2 done
    path = []

    def visit(name):
        state[name] = 1
        path.append(name)
        for link in layers[name].links:
            if link not in layers:
                continue
            if state.get(link) == 1:
                return path[path.index(link):] + [link]
            if link not in state:
                cycle = visit(link)
                if cycle:
                    return cycle
        path.pop()
        state[name] = 2
        return None

    for name in sorted(layers):
        if name not in state:
            cycle = visit(name)
            if cycle:
                return cycle
    return None


def closure(layers, name):
    """The library and everything it links, directly or through others."""
    seen = set()
    todo = [name]
    while todo:
        current = todo.pop()
        if current in seen or current not in layers:
            continue
        seen.add(current)
        todo.extend(layers[current].links)
    return seen


def owners(layers):
    """Folder or file under src/ -> the library that holds it."""
    owner = {}
    for layer in layers.values():
        for part in layer.parts:
            owner[part] = layer.name
    return owner


def owner_of_file(owner, relative):
    if relative in owner:
        return owner[relative]
    return owner.get(os.path.dirname(relative))


def check(layers_path, src_dir):
    faults = []
    layers = read_layers(layers_path)
    for layer in layers.values():
        for link in layer.links:
            if link not in layers:
                faults.append(f'{layer.name} links {link}, which is no library of the program')
    cycle = find_cycle(layers)
    if cycle:
        faults.append('the libraries link in a circle: ' + ' -> '.join(cycle))
    owner = owners(layers)
    reach = {name: closure(layers, name) for name in layers}

    for root, dirs, files in os.walk(src_dir):
        dirs.sort()
        for file_name in sorted(files):
            if not file_name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(root, file_name)
            relative = os.path.relpath(path, src_dir).replace(os.sep, '/')
            library = owner_of_file(owner, relative)
            if library is None:
                faults.append(f'src/{relative}: no library holds this file')
                continue
            with open(path, encoding='utf-8', errors='replace') as f:
                for number, line in enumerate(f, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    included = match.group(1)
                    folder = os.path.dirname(included)
                    if not folder:
                        continue  # a header beside the file
                    target = owner.get(folder)
                    if target is None:
                        faults.append(f'src/{relative}:{number}: includes {included}, '
                                      f'of a folder that no library holds')
                    elif target not in reach[library]:
                        links = ' '.join(layers[library].links) or 'nothing'
                        faults.append(f'src/{relative}:{number}: includes {included}, but '
                                      f'{library} does not link {target} (it links {links})')
    return faults


def library_symbols(library):
    """The external symbols a static library defines and those it uses."""
    result = subprocess.run(['nm', '-g', '-P', library], capture_output=True, text=True,
                            check=True)
    defined, used = set(), set()
    for line in result.stdout.splitlines():
        fields = line.split()
        if len(fields) < 2 or line.endswith(':'):
            continue  # the member names of the archive
        name, kind = fields[0], fields[1]
        if kind == 'U':
            used.add(name)
        elif kind in 'TDBRVWiu':
            defined.add(name)
    return defined, used


def demangled(symbol):
    if shutil.which('c++filt') is None:
        return symbol
    return subprocess.run(['c++filt', symbol], capture_output=True, text=True).stdout.strip()


def check_symbols(layers_path, build_dir):
    faults = []
    layers = read_layers(layers_path)
    definers = {}
    uses = {}
    for name in layers:
        library = os.path.join(build_dir, f'lib{name}.a')
        if not os.path.exists(library):
            continue  # an executable, or a library not built here
        defined, used = library_symbols(library)
        for symbol in defined:
            definers.setdefault(symbol, set()).add(name)
        uses[name] = used
    for name, used in sorted(uses.items()):
        reach = closure(layers, name)
        for symbol in sorted(used):
            found = definers.get(symbol)
            if found and not found & reach:
                faults.append(f'{name} uses {demangled(symbol)}, which only '
                              f'{" ".join(sorted(found))} defines, and does not link it')
    return faults


def main(argv):
    if len(argv) not in (3, 4):
        print(__doc__.strip().splitlines()[-2], file=sys.stderr)
        return 2
    try:
        faults = check(argv[1], argv[2])
        if len(argv) == 4:
            faults += check_symbols(argv[1], argv[3])
    except (OSError, ValueError, subprocess.CalledProcessError) as error:
        print(f'check-layers: {error}', file=sys.stderr)
        return 2
    for fault in faults:
        print(fault)
    if faults:
        print(f'check-layers: {len(faults)} fault(s)', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
