#!/usr/bin/env python3
"""The header tool: reads a module's headers and writes its reflection code.

Usage: HeaderTool.py --module NAME --output-dir DIR [--stamp FILE] [-D NAME=VALUE]... HEADER...

Writes <Header>.generated.h for every header with reflection markup and
<Module>.gen.cpp, rewriting a file only when its content changes. Markup the
tool cannot understand is reported as 'file:line: error: message' with exit 1.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from CodeGenerator import generate  # noqa: E402
from HeaderLexer import HeaderError  # noqa: E402
from HeaderParser import parse_header  # noqa: E402


def write_if_changed(path, content):
    try:
        with open(path, 'r', encoding='utf-8') as f:
            if f.read() == content:
                return False
    except OSError:
        pass
    tmp = path + '.tmp'
    with open(tmp, 'w', encoding='utf-8') as f:
        f.write(content)
    os.replace(tmp, path)
    return True


def main(argv):
    parser = argparse.ArgumentParser(description='Reflection code generator')
    parser.add_argument('--module', required=True)
    parser.add_argument('--output-dir', required=True)
    parser.add_argument('--stamp')
    parser.add_argument('-D', dest='defines', action='append', default=[])
    parser.add_argument('headers', nargs='*')
    args = parser.parse_args(argv)

    defines = {}
    for d in args.defines:
        name, _, value = d.partition('=')
        try:
            defines[name] = int(value or '1', 0)
        except ValueError:
            print(f"HeaderTool: error: bad define '{d}'", file=sys.stderr)
            return 2

    models = []
    try:
        for header in args.headers:
            models.append(parse_header(header, defines=defines))
        files = generate(args.module, models)
    except HeaderError as e:
        print(str(e), file=sys.stderr)
        return 1
    except (OSError, UnicodeDecodeError) as e:
        print(f"HeaderTool: error: {e}", file=sys.stderr)
        return 1

    os.makedirs(args.output_dir, exist_ok=True)
    for name, content in files.items():
        write_if_changed(os.path.join(args.output_dir, name), content)
    if args.stamp:
        with open(args.stamp, 'w', encoding='utf-8') as f:
            f.write(''.join(sorted(files)) + '\n')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
