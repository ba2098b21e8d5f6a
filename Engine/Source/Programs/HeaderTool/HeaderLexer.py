"""Tokenizer for reflected C++ headers.

Produces identifiers, numbers, string/char literals, punctuation and whole
preprocessor lines. Comments are dropped; every token keeps its line number.
'>>' is always two '>' tokens so nested template arguments close naturally.
"""

from dataclasses import dataclass


class HeaderError(Exception):
    """Markup the tool cannot understand; reported as file:line: error: message."""

    def __init__(self, path, line, message):
        super().__init__(f"{path}:{line}: error: {message}")
        self.path = path
        self.line = line
        self.message = message


@dataclass
class Token:
    kind: str  # 'id', 'num', 'str', 'char', 'punct', 'pp'
    text: str
    line: int

    def is_id(self, text=None):
        return self.kind == 'id' and (text is None or self.text == text)

    def is_punct(self, text):
        return self.kind == 'punct' and self.text == text

    def __repr__(self):
        return f"{self.kind}:{self.text!r}@{self.line}"


_TWO_CHAR_PUNCT = {'::', '->', '&&', '||', '==', '!=', '<=', '+=', '-=', '*=', '/=', '|=', '&=', '^=', '++', '--', '<<', '##'}


def _is_ident_start(c):
    return c.isalpha() or c == '_' or c == '$'


def _is_ident_char(c):
    return c.isalnum() or c == '_' or c == '$'


def tokenize(text, path):
    tokens = []
    i = 0
    n = len(text)
    line = 1
    at_line_start = True

    def err(msg, at_line=None):
        raise HeaderError(path, at_line if at_line is not None else line, msg)

    while i < n:
        c = text[i]
        if c == '\n':
            line += 1
            i += 1
            at_line_start = True
            continue
        if c in ' \t\r\f\v':
            i += 1
            continue
        if c == '\\' and i + 1 < n and text[i + 1] in '\r\n':
            # Line continuation outside a directive: just a joined line.
            i += 1
            continue
        if text.startswith('//', i):
            j = text.find('\n', i)
            i = n if j < 0 else j
            continue
        if text.startswith('/*', i):
            start_line = line
            j = text.find('*/', i + 2)
            if j < 0:
                err("unterminated comment", start_line)
            line += text.count('\n', i, j)
            i = j + 2
            continue
        if c == '#' and at_line_start:
            start_line = line
            buf = []
            j = i + 1
            while j < n:
                ch = text[j]
                if ch == '\\' and j + 1 < n and text[j + 1] == '\n':
                    line += 1
                    j += 2
                    buf.append(' ')
                    continue
                if ch == '\\' and text.startswith('\\\r\n', j):
                    line += 1
                    j += 3
                    buf.append(' ')
                    continue
                if ch == '\n':
                    break
                if text.startswith('//', j):
                    k = text.find('\n', j)
                    j = n if k < 0 else k
                    break
                if text.startswith('/*', j):
                    k = text.find('*/', j + 2)
                    if k < 0:
                        err("unterminated comment", line)
                    line += text.count('\n', j, k)
                    j = k + 2
                    buf.append(' ')
                    continue
                buf.append(ch)
                j += 1
            tokens.append(Token('pp', ''.join(buf).strip(), start_line))
            i = j
            continue
        at_line_start = False
        # Raw string literal R"delim( ... )delim", optionally with an encoding prefix.
        if c in 'uULR' and _raw_string_start(text, i):
            start_line = line
            q = text.index('"', i)
            p = text.find('(', q)
            if p < 0 or p - q - 1 > 16:
                err("malformed raw string literal")
            delim = text[q + 1:p]
            end = text.find(')' + delim + '"', p)
            if end < 0:
                err("unterminated raw string literal", start_line)
            end += len(delim) + 2
            line += text.count('\n', i, end)
            tokens.append(Token('str', text[i:end], start_line))
            i = end
            continue
        if _is_ident_start(c):
            j = i + 1
            while j < n and _is_ident_char(text[j]):
                j += 1
            word = text[i:j]
            # Encoding prefixes glued to a literal (u"x", L'c', u8"x").
            if j < n and text[j] in '"\'' and word in ('u', 'U', 'L', 'u8'):
                tok, i = _quoted(text, j, path, line, prefix=word)
                tokens.append(tok)
                continue
            tokens.append(Token('id', word, line))
            i = j
            continue
        if c.isdigit() or (c == '.' and i + 1 < n and text[i + 1].isdigit()):
            j = i + 1
            while j < n and (text[j].isalnum() or text[j] in "._'" or (text[j] in '+-' and text[j - 1] in 'eEpP' and not text[i:j].lower().startswith('0x'))):
                j += 1
            tokens.append(Token('num', text[i:j], line))
            i = j
            continue
        if c in '"\'':
            tok, i = _quoted(text, i, path, line)
            tokens.append(tok)
            continue
        two = text[i:i + 2]
        if two in _TWO_CHAR_PUNCT:
            tokens.append(Token('punct', two, line))
            i += 2
            continue
        if c in '{}()[]<>;:,.*&=+-/%!~?|^#@':
            tokens.append(Token('punct', c, line))
            i += 1
            continue
        err(f"unexpected character {c!r}")
    return tokens


def _raw_string_start(text, i):
    for prefix in ('R"', 'uR"', 'UR"', 'LR"', 'u8R"'):
        if text.startswith(prefix, i):
            return i == 0 or not _is_ident_char(text[i - 1])
    return False


def _quoted(text, i, path, line, prefix=''):
    quote = text[i]
    j = i + 1
    n = len(text)
    while j < n:
        ch = text[j]
        if ch == '\\':
            j += 2
            continue
        if ch == '\n':
            raise HeaderError(path, line, "unterminated string literal" if quote == '"' else "unterminated character literal")
        if ch == quote:
            kind = 'str' if quote == '"' else 'char'
            return Token(kind, prefix + text[i:j + 1], line), j + 1
        j += 1
    raise HeaderError(path, line, "unterminated string literal" if quote == '"' else "unterminated character literal")
