#!/usr/bin/env python3
"""The include check of the layers (scripts/check-layers.py) on tiny planted
trees: two libraries, low and high, where high links low. Usage:

    check_layers_test.py SOURCE_DIR [CXX]

With a C++ compiler given, the symbol check is tried on libraries built from
the planted trees too."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE_DIR = sys.argv[1] if len(sys.argv) > 1 else os.getcwd()
CXX = sys.argv[2] if len(sys.argv) > 2 else None
SCRIPT = os.path.join(SOURCE_DIR, 'scripts', 'check-layers.py')

LAYERS = 'low:low:\nhigh:high:low\n'


class PlantedTree(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix='grdex-layers-')
        self.addCleanup(shutil.rmtree, self.root)
        self.write('layers.txt', LAYERS)
        self.write('src/low/low.h', 'int Low();\n')
        self.write('src/low/low.cpp', '#include "low/low.h"\n\nint Low() { return 1; }\n')
        self.write('src/high/high.h', 'int High();\n')
        self.write('src/high/high.cpp',
                   '#include "high/high.h"\n\n#include <string>\n\n#include "low/low.h"\n\n'
                   'int High() { return Low() + 1; }\n')

    def write(self, relative, text):
        path = os.path.join(self.root, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w', encoding='utf-8') as f:
            f.write(text)

    def run_check(self, *extra):
        return subprocess.run(
            [sys.executable, SCRIPT, os.path.join(self.root, 'layers.txt'),
             os.path.join(self.root, 'src'), *extra],
            capture_output=True, text=True)

    def test_includes_downward_pass(self):
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout, '')

    def test_an_upward_include_fails_naming_file_line_and_link(self):
        self.write('src/low/low.cpp',
                   '#include "low/low.h"\n#include "high/high.h"\n\nint Low() { return 1; }\n')
        result = self.run_check()
        self.assertEqual(result.returncode, 1)
        self.assertIn('src/low/low.cpp:2: includes high/high.h, but low does not link high',
                      result.stdout)

    def test_an_upward_include_in_a_header_fails_too(self):
        self.write('src/low/low.h', '#pragma once\n  #  include "high/high.h"\nint Low();\n')
        result = self.run_check()
        self.assertEqual(result.returncode, 1)
        self.assertIn('src/low/low.h:2:', result.stdout)

    def test_links_in_a_circle_fail(self):
        for layers, circle in (('low:low:high\nhigh:high:low\n', 'high -> low -> high'),
                               ('low:low:top\nhigh:high:low\ntop:top:high\n',
                                'high -> low -> top -> high')):
            with self.subTest(circle=circle):
                self.write('layers.txt', layers)
                result = self.run_check()
                self.assertEqual(result.returncode, 1)
                self.assertIn('the libraries link in a circle: ' + circle, result.stdout)

    def test_links_reach_through_other_libraries(self):
        self.write('layers.txt', 'low:low:\nmid:mid:low\nhigh:high:mid\n')
        self.write('src/mid/mid.h', 'int Mid();\n')
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_a_folder_no_library_holds_fails(self):
        self.write('src/stray/stray.cpp', 'int Stray() { return 0; }\n')
        self.write('src/high/more.cpp', '#include "other/thing.h"\n')
        result = self.run_check()
        self.assertEqual(result.returncode, 1)
        self.assertIn('src/stray/stray.cpp: no library holds this file', result.stdout)
        self.assertIn('src/high/more.cpp:1: includes other/thing.h, of a folder that no library '
                      'holds', result.stdout)

    def test_a_link_to_no_library_fails(self):
        self.write('layers.txt', 'low:low:\nhigh:high:low lost\n')
        result = self.run_check()
        self.assertEqual(result.returncode, 1)
        self.assertIn('high links lost, which is no library of the program', result.stdout)

    def test_commented_includes_and_system_headers_are_not_includes_of_a_folder(self):
        self.write('src/low/low.cpp',
                   '#include "low/low.h"\n// #include "high/high.h"\n#include <sys/stat.h>\n')
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stdout)

    @unittest.skipIf(CXX is None or shutil.which('nm') is None, 'no compiler or nm given')
    def test_a_definition_above_its_declaration_fails_the_symbol_check(self):
        # low declares Top() in its own header and calls it; high defines it.
        self.write('src/low/low.h', 'int Low();\nint Top();\n')
        self.write('src/low/low.cpp', '#include "low/low.h"\n\nint Low() { return Top(); }\n')
        self.write('src/high/high.cpp',
                   '#include "high/high.h"\n#include "low/low.h"\n\n'
                   'int Top() { return 2; }\nint High() { return Low(); }\n')
        build = os.path.join(self.root, 'build')
        os.makedirs(build)
        for name in ('low', 'high'):
            obj = os.path.join(build, f'{name}.o')
            subprocess.run([CXX, '-c', '-I', os.path.join(self.root, 'src'), '-o', obj,
                            os.path.join(self.root, 'src', name, f'{name}.cpp')], check=True)
            subprocess.run(['ar', 'rcs', os.path.join(build, f'lib{name}.a'), obj], check=True)
        self.assertEqual(self.run_check().returncode, 0)
        result = self.run_check(build)
        self.assertEqual(result.returncode, 1)
        self.assertIn('low uses Top(), which only high defines, and does not link it',
                      result.stdout)


if __name__ == '__main__':
    unittest.main(argv=[sys.argv[0], '-v'])
