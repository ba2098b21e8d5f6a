"""Parser for the reflection markup of one header.

Builds a small model (classes, interfaces, structs, enums, dynamic delegates,
their properties and functions) from the token stream. Anything the tool does
not understand well enough to register exactly is an error with file and line.

Editor-only blocks: WITH_EDITOR and WITH_EDITORONLY_DATA are 0 on this
platform, so declarations inside `#if WITH_EDITOR(ONLY_DATA)` do not exist in
the compiled class and are not registered. Reflection markup under a condition
the tool cannot evaluate is an error, never a guess.
"""

import os
import re
from dataclasses import dataclass, field
from typing import List, Optional

from HeaderLexer import HeaderError, Token, tokenize
import Specifiers

DEFAULT_DEFINES = {
    'WITH_EDITOR': 0,
    'WITH_EDITORONLY_DATA': 0,
    'CPP': 1,
    'UE_BUILD_SHIPPING': 0,
    'PLATFORM_LINUX': 1,
    'PLATFORM_WINDOWS': 0,
    'PLATFORM_MAC': 0,
}

MARKUP = {'UCLASS', 'USTRUCT', 'UENUM', 'UINTERFACE', 'UPROPERTY', 'UFUNCTION', 'UMETA', 'UPARAM', 'UDELEGATE',
          'GENERATED_BODY', 'GENERATED_UCLASS_BODY', 'GENERATED_USTRUCT_BODY', 'GENERATED_IINTERFACE_BODY',
          'GENERATED_UINTERFACE_BODY'}

DELEGATE_MACRO = re.compile(r'^DECLARE_DYNAMIC_(MULTICAST_)?(SPARSE_)?DELEGATE(_RetVal)?(_(OneParam|TwoParams|ThreeParams|FourParams|FiveParams|SixParams|SevenParams|EightParams|NineParams))?$')
PARAM_COUNTS = {None: 0, 'OneParam': 1, 'TwoParams': 2, 'ThreeParams': 3, 'FourParams': 4, 'FiveParams': 5,
                'SixParams': 6, 'SevenParams': 7, 'EightParams': 8, 'NineParams': 9}


# ----------------------------------------------------------------------------------------------
# Model

@dataclass
class TypeRef:
    name: str                      # qualified name as written, e.g. 'TArray' or 'EFoo::Type'
    args: List['TypeRef'] = field(default_factory=list)
    is_const: bool = False         # the pointee/value is const
    pointers: int = 0
    is_ref: bool = False
    elaborated: str = ''           # 'class'/'struct'/'enum' when written
    literal: bool = False          # a non-type template argument

    def value_text(self):
        """The type without top-level const and reference: what a parameter block stores."""
        text = self.name
        if self.args:
            text += '<' + ', '.join(a.full_text() for a in self.args) + '>'
        if self.pointers:
            if self.is_const:
                text = 'const ' + text
            text += '*' * self.pointers
        return text

    def full_text(self):
        if self.literal:
            return self.name
        text = self.name
        if self.args:
            text += '<' + ', '.join(a.full_text() for a in self.args) + '>'
        if self.is_const:
            text = 'const ' + text
        text += '*' * self.pointers
        if self.is_ref:
            text += '&'
        return text

    def is_void(self):
        return self.name == 'void' and self.pointers == 0 and not self.args


@dataclass
class Specifier:
    key: str
    value: object = None           # None, str, or list of Specifier (for parenthesised lists)


@dataclass
class PropertyDecl:
    name: str
    type: TypeRef
    line: int
    specifiers: List[Specifier] = field(default_factory=list)
    meta: dict = field(default_factory=dict)
    access: str = 'public'
    array_dim: Optional[str] = None
    bitfield: Optional[int] = None
    default: Optional[str] = None


@dataclass
class ParamDecl:
    name: str
    type: TypeRef
    line: int
    default: Optional[str] = None
    specifiers: List[Specifier] = field(default_factory=list)

    @property
    def is_out(self):
        return self.type.is_ref and not self.type.is_const

    @property
    def is_const_ref(self):
        return self.type.is_ref and self.type.is_const


@dataclass
class FunctionDecl:
    name: str
    return_type: TypeRef
    params: List[ParamDecl]
    line: int
    specifiers: List[Specifier] = field(default_factory=list)
    meta: dict = field(default_factory=dict)
    access: str = 'public'
    is_const: bool = False
    is_static: bool = False
    is_virtual: bool = False

    def has(self, spec):
        return any(s.key.lower() == spec for s in self.specifiers)

    @property
    def is_native_event(self):
        return self.has('blueprintnativeevent')

    @property
    def is_implementable_event(self):
        return self.has('blueprintimplementableevent')

    @property
    def is_event(self):
        return self.is_native_event or self.is_implementable_event

    @property
    def custom_thunk(self):
        return self.has('customthunk')


@dataclass
class ClassDecl:
    kind: str                      # 'class', 'interface' (the U-class of an interface), 'native_interface' (the I-class)
    name: str
    super_name: Optional[str]
    line: int
    bases: List[str] = field(default_factory=list)
    specifiers: List[Specifier] = field(default_factory=list)
    meta: dict = field(default_factory=dict)
    properties: List[PropertyDecl] = field(default_factory=list)
    functions: List[FunctionDecl] = field(default_factory=list)
    body_line: Optional[int] = None
    body_macro: Optional[str] = None
    declared_members: set = field(default_factory=set)
    declares_default_ctor: bool = False
    declares_initializer_ctor: bool = False
    declares_any_ctor: bool = False

    def has(self, spec):
        return any(s.key.lower() == spec for s in self.specifiers)

    def spec_value(self, spec):
        for s in self.specifiers:
            if s.key.lower() == spec:
                return s.value
        return None

    @property
    def short_name(self):
        return strip_prefix(self.name)


@dataclass
class StructDecl:
    name: str
    super_name: Optional[str]
    line: int
    specifiers: List[Specifier] = field(default_factory=list)
    meta: dict = field(default_factory=dict)
    properties: List[PropertyDecl] = field(default_factory=list)
    body_line: Optional[int] = None

    @property
    def short_name(self):
        return strip_prefix(self.name)


@dataclass
class EnumEntry:
    name: str
    line: int
    value: Optional[str] = None
    specifiers: List[Specifier] = field(default_factory=list)


@dataclass
class EnumDecl:
    name: str
    form: str                      # 'enum_class', 'namespaced', 'regular'
    line: int
    underlying: Optional[str] = None
    specifiers: List[Specifier] = field(default_factory=list)
    meta: dict = field(default_factory=dict)
    entries: List[EnumEntry] = field(default_factory=list)

    @property
    def cpp_type(self):
        return self.name + '::Type' if self.form == 'namespaced' else self.name


@dataclass
class DelegateDecl:
    name: str
    multicast: bool
    line: int
    return_type: Optional[TypeRef] = None
    params: List[ParamDecl] = field(default_factory=list)
    specifiers: List[Specifier] = field(default_factory=list)
    meta: dict = field(default_factory=dict)
    end_line: int = 0


@dataclass
class HeaderModel:
    path: str
    classes: List[ClassDecl] = field(default_factory=list)
    structs: List[StructDecl] = field(default_factory=list)
    enums: List[EnumDecl] = field(default_factory=list)
    delegates: List[DelegateDecl] = field(default_factory=list)
    includes_generated: bool = False

    @property
    def base_name(self):
        return os.path.splitext(os.path.basename(self.path))[0]

    def is_empty(self):
        return not (self.classes or self.structs or self.enums or self.delegates)


def strip_prefix(name):
    if len(name) > 1 and name[0] in 'UAFI' and name[1].isupper():
        return name[1:]
    return name


# ----------------------------------------------------------------------------------------------
# Preprocessor conditions

def _eval_condition(expr, defines):
    """Evaluates an #if expression; None when it names something unknown."""
    try:
        toks = tokenize(expr, '<condition>')
    except HeaderError:
        return None
    out = []
    i = 0
    while i < len(toks):
        t = toks[i]
        if t.is_id('defined'):
            j = i + 1
            paren = j < len(toks) and toks[j].is_punct('(')
            if paren:
                j += 1
            if j >= len(toks) or toks[j].kind != 'id':
                return None
            # A name the tool has no value for may be defined by the build: unknown, not false.
            if toks[j].text not in defines:
                return None
            out.append('1')
            i = j + (2 if paren else 1)
            continue
        if t.kind == 'id':
            if t.text not in defines:
                return None
            out.append(str(int(defines[t.text])))
        elif t.kind == 'num':
            digits = t.text.rstrip('uUlL')
            try:
                out.append(str(int(digits, 0)))
            except ValueError:
                return None
        elif t.kind == 'punct' and t.text in ('(', ')', '==', '!=', '<', '>', '<=', '>=', '+', '-'):
            out.append(t.text)
        elif t.is_punct('!'):
            out.append(' not ')
        elif t.is_punct('&&'):
            out.append(' and ')
        elif t.is_punct('||'):
            out.append(' or ')
        else:
            return None
        i += 1
    try:
        return bool(eval(' '.join(out) or '0', {'__builtins__': {}}, {}))
    except Exception:
        return None


def filter_preprocessor(tokens, path, defines):
    """Drops tokens in inactive #if branches; marks those under unknown conditions.

    Returns (tokens, includes) where each kept token has an `uncertain` attribute.
    """
    kept = []
    includes = []
    stack = []  # entries: [state_of_branch(True/False/None), any_branch_taken(True/False/None), line]

    def current():
        state = True
        for entry in stack:
            if entry[0] is False:
                return False
            if entry[0] is None:
                state = None
        return state

    for tok in tokens:
        if tok.kind != 'pp':
            state = current()
            if state is False:
                continue
            tok.uncertain = state is None
            kept.append(tok)
            continue
        m = re.match(r'(\w+)\s*(.*)$', tok.text, re.S)
        if not m:
            continue
        directive, rest = m.group(1), m.group(2).strip()
        if directive in ('if', 'ifdef', 'ifndef'):
            if directive == 'ifdef':
                value = True if rest in defines else None
            elif directive == 'ifndef':
                value = False if rest in defines else None
                # Include guards are a plain #ifndef of an unknown name: treat as active.
                if value is None:
                    value = True
            else:
                value = _eval_condition(rest, defines)
            stack.append([value, value, tok.line])
        elif directive == 'elif':
            if not stack:
                raise HeaderError(path, tok.line, "#elif without #if")
            entry = stack[-1]
            if entry[1] is True:
                entry[0] = False
            else:
                value = _eval_condition(rest, defines)
                if entry[1] is None and value is not False:
                    value = None
                entry[0] = value
                if value is True:
                    entry[1] = True
                elif value is None:
                    entry[1] = None
        elif directive == 'else':
            if not stack:
                raise HeaderError(path, tok.line, "#else without #if")
            entry = stack[-1]
            entry[0] = False if entry[1] is True else (None if entry[1] is None else True)
            entry[1] = True if entry[0] is True else entry[1]
        elif directive == 'endif':
            if not stack:
                raise HeaderError(path, tok.line, "#endif without #if")
            stack.pop()
        elif directive == 'include' and current() is not False:
            includes.append((rest.strip('<>"'), tok.line))
    if stack:
        raise HeaderError(path, stack[-1][2], "unterminated #if")
    return kept, includes


# ----------------------------------------------------------------------------------------------
# Parser

class Parser:
    def __init__(self, text, path, defines=None):
        self.path = path
        self.defines = dict(DEFAULT_DEFINES)
        if defines:
            self.defines.update(defines)
        tokens, self.includes = filter_preprocessor(tokenize(text, path), path, self.defines)
        self.toks = tokens
        self.pos = 0
        self.model = HeaderModel(path)

    # -- token helpers --
    def error(self, msg, tok=None):
        if tok is None:
            tok = self.toks[self.pos] if self.pos < len(self.toks) else (self.toks[-1] if self.toks else Token('id', '', 1))
        raise HeaderError(self.path, tok.line, msg)

    def peek(self, offset=0):
        i = self.pos + offset
        return self.toks[i] if i < len(self.toks) else None

    def next(self):
        tok = self.peek()
        if tok is None:
            self.error("unexpected end of file")
        self.pos += 1
        return tok

    def expect_punct(self, text, what=None):
        tok = self.peek()
        if tok is None or not tok.is_punct(text):
            self.error(f"expected '{text}'" + (f" {what}" if what else "") + (f", found '{tok.text}'" if tok else ""))
        self.pos += 1
        return tok

    def expect_id(self, what):
        tok = self.peek()
        if tok is None or tok.kind != 'id':
            self.error(f"expected {what}" + (f", found '{tok.text}'" if tok else ""))
        self.pos += 1
        return tok

    def skip_balanced(self):
        """Skips from an opening bracket to its match (inclusive)."""
        open_tok = self.next()
        pairs = {'(': ')', '{': '}', '[': ']'}
        closing = pairs[open_tok.text]
        depth = 1
        while depth:
            tok = self.next() if self.peek() else self.error(f"unbalanced '{open_tok.text}' opened here", open_tok)
            if tok.is_punct(open_tok.text):
                depth += 1
            elif tok.is_punct(closing):
                depth -= 1

    def check_certain(self, tok):
        if getattr(tok, 'uncertain', False):
            self.error(f"'{tok.text}' is inside a preprocessor condition the header tool cannot evaluate", tok)

    # -- top level --
    def parse(self):
        m = self.model
        expected = os.path.splitext(os.path.basename(self.path))[0] + '.generated.h'
        while self.peek() is not None:
            tok = self.peek()
            if tok.kind != 'id':
                self.pos += 1
                continue
            if tok.text in ('UCLASS', 'UINTERFACE'):
                self.check_certain(tok)
                self.parse_class(tok.text == 'UINTERFACE')
            elif tok.text == 'USTRUCT':
                self.check_certain(tok)
                self.parse_struct()
            elif tok.text == 'UENUM':
                self.check_certain(tok)
                self.parse_enum()
            elif tok.text == 'UDELEGATE' or DELEGATE_MACRO.match(tok.text):
                self.check_certain(tok)
                self.parse_delegate()
            elif tok.text.startswith('DECLARE_DYNAMIC_'):
                self.error(f"unknown dynamic delegate macro '{tok.text}'")
            elif tok.text == 'class' and self._is_native_interface_start():
                self.check_certain(tok)
                self.parse_native_interface()
            elif tok.text in MARKUP:
                self.error(f"'{tok.text}' outside a reflected type")
            else:
                self.pos += 1
        m.includes_generated = any(os.path.basename(inc) == expected for inc, _ in self.includes)
        if not m.is_empty() and not m.includes_generated:
            first = min([c.line for c in m.classes] + [s.line for s in m.structs] + [e.line for e in m.enums] + [d.line for d in m.delegates])
            raise HeaderError(self.path, first, f"reflected types need '#include \"{expected}\"' as the last include of the header")
        return m

    # -- specifiers --
    def parse_specifier_list(self):
        """Parses '( a, b = c, meta = (x = "y") )' and returns a list of Specifier."""
        self.expect_punct('(')
        result = []
        while True:
            tok = self.peek()
            if tok is None:
                self.error("unterminated specifier list")
            if tok.is_punct(')'):
                self.pos += 1
                return result
            if tok.kind not in ('id', 'str', 'num'):
                self.error(f"unexpected '{tok.text}' in specifier list")
            key = self.next()
            key_text = _unquote(key.text) if key.kind == 'str' else key.text
            spec = Specifier(key_text)
            if self.peek() is not None and self.peek().is_punct('='):
                self.pos += 1
                spec.value = self.parse_specifier_value()
            result.append(spec)
            tok = self.peek()
            if tok is not None and tok.is_punct(','):
                self.pos += 1
            elif tok is None or not tok.is_punct(')'):
                self.error("expected ',' or ')' in specifier list")

    def parse_specifier_value(self):
        tok = self.peek()
        if tok is None:
            self.error("missing specifier value")
        if tok.is_punct('('):
            return self.parse_specifier_list()
        if tok.kind == 'str':
            self.pos += 1
            return _unquote(tok.text)
        if tok.is_id('TEXT') and self.peek(1) is not None and self.peek(1).is_punct('('):
            self.pos += 2
            s = self.next()
            if s.kind != 'str':
                self.error("expected a string inside TEXT()")
            self.expect_punct(')')
            return _unquote(s.text)
        parts = []
        if tok.is_punct('-'):
            parts.append('-')
            self.pos += 1
        while True:
            tok = self.peek()
            if tok is None or tok.kind not in ('id', 'num'):
                break
            parts.append(tok.text)
            self.pos += 1
            if self.peek() is not None and self.peek().kind == 'punct' and self.peek().text in ('::', '.', '/'):
                parts.append(self.next().text)
                continue
            break
        if not parts or parts == ['-']:
            self.error(f"bad specifier value '{tok.text if tok else ''}'")
        return ''.join(parts)

    def validate(self, specs, table, what, tok):
        meta = {}
        for s in specs:
            key = s.key.lower()
            if key not in table:
                self.error(f"unknown {what} specifier '{s.key}'", tok)
            if key == 'meta':
                if not isinstance(s.value, list):
                    self.error("meta must be a parenthesised list", tok)
                for m in s.value:
                    meta[m.key] = m.value if not isinstance(m.value, list) else ', '.join(x.key for x in m.value)
        return meta

    # -- classes --
    def _is_native_interface_start(self):
        # 'class [API] IName' whose 'UName' is a UINTERFACE of this header.
        i = 1
        tok = self.peek(i)
        if tok is not None and tok.kind == 'id' and tok.text.endswith('_API'):
            i += 1
            tok = self.peek(i)
        if tok is None or tok.kind != 'id' or not tok.text.startswith('I'):
            return False
        after = self.peek(i + 1)
        if after is None or after.is_punct(';'):
            return False
        return any(c.kind == 'interface' and c.name == 'U' + tok.text[1:] for c in self.model.classes)

    def parse_class_head(self, keyword):
        kw = self.next()
        if not kw.is_id(keyword):
            self.error(f"expected '{keyword}' after the markup", kw)
        name_tok = self.expect_id("a type name")
        if name_tok.text.endswith('_API') and self.peek() is not None and self.peek().kind == 'id':
            name_tok = self.next()
        name = name_tok.text
        if self.peek() is not None and self.peek().is_id('final'):
            self.pos += 1
        bases = []
        if self.peek() is not None and self.peek().is_punct(':'):
            self.pos += 1
            while True:
                access = 'private' if keyword == 'class' else 'public'
                while self.peek() is not None and self.peek().kind == 'id' and self.peek().text in ('public', 'protected', 'private', 'virtual'):
                    t = self.next()
                    if t.text == 'virtual':
                        self.error("virtual inheritance is not supported by reflection", t)
                    access = t.text
                base_type = self.parse_type()
                if base_type.pointers or base_type.is_ref:
                    self.error("bad base class", name_tok)
                bases.append((base_type.value_text(), access))
                if self.peek() is not None and self.peek().is_punct(','):
                    self.pos += 1
                    continue
                break
        if self.peek() is None or not self.peek().is_punct('{'):
            self.error(f"expected '{{' to open '{name}'")
        return name_tok, name, bases

    def parse_class(self, is_interface):
        markup = self.next()
        specs = self.parse_specifier_list()
        table = Specifiers.INTERFACE_SPECIFIERS if is_interface else Specifiers.CLASS_SPECIFIERS
        meta = self.validate(specs, table, 'interface' if is_interface else 'class', markup)
        name_tok, name, bases = self.parse_class_head('class')
        if not (name.startswith('U') or name.startswith('A')) or len(name) < 2:
            self.error(f"reflected class '{name}' must start with 'U' or 'A'", name_tok)
        if not bases:
            self.error(f"reflected class '{name}' needs a base class", name_tok)
        if bases[0][1] != 'public':
            self.error(f"the reflected base of '{name}' must be public", name_tok)
        cls = ClassDecl('interface' if is_interface else 'class', name, bases[0][0], name_tok.line,
                        bases=[b for b, _ in bases[1:]], specifiers=specs, meta=meta)
        self.parse_body(cls, default_access='private')
        self.model.classes.append(cls)

    def parse_native_interface(self):
        name_tok, name, bases = self.parse_class_head('class')
        cls = ClassDecl('native_interface', name, None, name_tok.line, bases=[b for b, _ in bases])
        self.parse_body(cls, default_access='private')
        for p in cls.properties:
            self.error("interfaces cannot have UPROPERTY members", Token('id', p.name, p.line))
        self.model.classes.append(cls)

    def parse_struct(self):
        markup = self.next()
        specs = self.parse_specifier_list()
        meta = self.validate(specs, Specifiers.STRUCT_SPECIFIERS, 'struct', markup)
        name_tok, name, bases = self.parse_class_head('struct')
        if not name.startswith('F') or len(name) < 2:
            self.error(f"reflected struct '{name}' must start with 'F'", name_tok)
        if len(bases) > 1:
            self.error(f"reflected struct '{name}' may have one base at most", name_tok)
        st = StructDecl(name, bases[0][0] if bases else None, name_tok.line, specs, meta)
        holder = ClassDecl('struct', name, st.super_name, name_tok.line)
        self.parse_body(holder, default_access='public')
        if holder.functions:
            self.error("UFUNCTION is not allowed in a struct", Token('id', '', holder.functions[0].line))
        st.properties = holder.properties
        st.body_line = holder.body_line
        self.model.structs.append(st)

    def parse_body(self, cls, default_access):
        open_brace = self.expect_punct('{')
        access = default_access
        depth = 1
        while True:
            tok = self.peek()
            if tok is None:
                self.error(f"'{cls.name}' is not closed", open_brace)
            if tok.is_punct('{'):
                depth += 1
                self.pos += 1
                continue
            if tok.is_punct('}'):
                depth -= 1
                self.pos += 1
                if depth == 0:
                    break
                continue
            if depth > 1:
                if tok.kind == 'id' and tok.text in MARKUP:
                    self.error(f"'{tok.text}' inside a function body or nested scope")
                self.pos += 1
                continue
            if tok.kind == 'id' and tok.text in ('public', 'protected', 'private') and self.peek(1) is not None and self.peek(1).is_punct(':'):
                access = tok.text
                self.pos += 2
                continue
            if tok.kind == 'id' and tok.text in MARKUP:
                self.check_certain(tok)
                if tok.text in ('GENERATED_BODY', 'GENERATED_UCLASS_BODY', 'GENERATED_USTRUCT_BODY',
                                'GENERATED_IINTERFACE_BODY', 'GENERATED_UINTERFACE_BODY'):
                    if cls.body_line is not None:
                        self.error("a second GENERATED_BODY")
                    cls.body_line = tok.line
                    cls.body_macro = tok.text
                    self.pos += 1
                    self.expect_punct('(')
                    self.expect_punct(')', f"after {tok.text}")
                    # GENERATED_BODY leaves the class private, GENERATED_UCLASS_BODY public.
                    if tok.text in ('GENERATED_BODY', 'GENERATED_IINTERFACE_BODY'):
                        access = 'private' if cls.kind != 'struct' else 'public'
                    else:
                        access = 'public'
                    continue
                if tok.text == 'UPROPERTY':
                    if cls.kind in ('native_interface',):
                        self.error("interfaces cannot have UPROPERTY members")
                    cls.properties.append(self.parse_property(access))
                    continue
                if tok.text == 'UFUNCTION':
                    cls.functions.append(self.parse_function(access, cls))
                    continue
                self.error(f"'{tok.text}' is not allowed here")
            if tok.kind == 'id':
                self._note_member(cls, tok)
            self.pos += 1
        if cls.body_line is None:
            self.error(f"'{cls.name}' has no GENERATED_BODY()", open_brace)
        if self.peek() is None or not self.peek().is_punct(';'):
            self.error(f"expected ';' after the body of '{cls.name}'")
        self.pos += 1

    def _note_member(self, cls, tok):
        nxt = self.peek(1)
        if nxt is None or not nxt.is_punct('('):
            return
        prev = self.toks[self.pos - 1] if self.pos else None
        if tok.text == cls.name and not (prev is not None and prev.is_punct('~')):
            cls.declares_any_ctor = True
            # Look at the parameter list to tell the default and the initializer constructor apart.
            j = self.pos + 2
            if j < len(self.toks) and self.toks[j].is_punct(')'):
                cls.declares_default_ctor = True
            else:
                depth = 1
                while j < len(self.toks) and depth:
                    t = self.toks[j]
                    if t.is_punct('('):
                        depth += 1
                    elif t.is_punct(')'):
                        depth -= 1
                    elif t.is_id('FObjectInitializer'):
                        cls.declares_initializer_ctor = True
                    j += 1
        else:
            cls.declared_members.add(tok.text)

    # -- types --
    def parse_type(self):
        t = TypeRef('')
        while True:
            tok = self.peek()
            if tok is None:
                self.error("unexpected end of file in a type")
            if tok.is_id('const'):
                t.is_const = True
                self.pos += 1
            elif tok.kind == 'id' and tok.text in ('class', 'struct', 'enum', 'typename'):
                t.elaborated = tok.text if tok.text != 'typename' else ''
                self.pos += 1
            elif tok.is_id('volatile'):
                self.error("volatile is not supported by reflection")
            else:
                break
        parts = []
        tok = self.peek()
        if tok is not None and tok.is_punct('::'):
            parts.append('::')
            self.pos += 1
        name_tok = self.expect_id("a type")
        parts.append(name_tok.text)
        # Built-in multi-word types.
        if name_tok.text in ('unsigned', 'signed', 'long', 'short'):
            self.error(f"use a sized type (int32, uint8, ...) instead of '{name_tok.text}'", name_tok)
        while self.peek() is not None and self.peek().is_punct('::'):
            self.pos += 1
            parts.append('::')
            parts.append(self.expect_id("a name after '::'").text)
        t.name = ''.join(parts)
        if self.peek() is not None and self.peek().is_punct('<'):
            self.pos += 1
            while True:
                tok = self.peek()
                if tok is None:
                    self.error("unterminated template argument list", name_tok)
                if tok.kind == 'num':
                    self.pos += 1
                    t.args.append(TypeRef(tok.text, literal=True))
                else:
                    t.args.append(self.parse_type())
                tok = self.peek()
                if tok is not None and tok.is_punct(','):
                    self.pos += 1
                    continue
                if tok is not None and tok.is_punct('>'):
                    self.pos += 1
                    break
                self.error(f"expected ',' or '>' in the template arguments of '{t.name}'", name_tok)
        while True:
            tok = self.peek()
            if tok is None:
                break
            if tok.is_id('const'):
                if t.pointers:
                    # A const pointer (T* const): the stored value is a plain pointer.
                    pass
                else:
                    t.is_const = True
                self.pos += 1
            elif tok.is_punct('*'):
                t.pointers += 1
                self.pos += 1
            elif tok.is_punct('&'):
                if t.is_ref:
                    self.error("reference to reference")
                t.is_ref = True
                self.pos += 1
            elif tok.is_punct('&&'):
                self.error("rvalue references are not supported by reflection")
            else:
                break
        return t

    # -- properties --
    def parse_property(self, access):
        markup = self.next()
        specs = self.parse_specifier_list()
        meta = self.validate(specs, Specifiers.PROPERTY_SPECIFIERS, 'property', markup)
        while self.peek() is not None and self.peek().kind == 'id' and self.peek().text in ('mutable',):
            self.pos += 1
        tok = self.peek()
        if tok is not None and tok.kind == 'id' and tok.text in ('static', 'constexpr', 'typedef', 'using', 'friend', 'virtual'):
            self.error(f"UPROPERTY cannot be '{tok.text}'")
        type_start = self.peek()
        ptype = self.parse_type()
        if ptype.is_ref:
            self.error("a UPROPERTY cannot be a reference", type_start)
        if ptype.pointers > 1:
            self.error("a UPROPERTY cannot be a pointer to a pointer", type_start)
        if ptype.is_const and not ptype.pointers:
            # Reflection writes members (config, text and JSON import, duplication): a const one cannot be.
            self.error("a UPROPERTY cannot be const", type_start)
        name_tok = self.expect_id("a property name")
        if self.peek() is not None and self.peek().is_punct('('):
            self.error(f"'{name_tok.text}' looks like a function: use UFUNCTION", name_tok)
        prop = PropertyDecl(name_tok.text, ptype, name_tok.line, specs, meta, access)
        if self.peek() is not None and self.peek().is_punct('['):
            start = self.pos
            self.skip_balanced()
            dim_toks = self.toks[start + 1:self.pos - 1]
            if not dim_toks:
                self.error("a UPROPERTY array needs a size", name_tok)
            prop.array_dim = ' '.join(t.text for t in dim_toks)
            if self.peek() is not None and self.peek().is_punct('['):
                self.error("multi-dimensional arrays are not supported by reflection", name_tok)
            if not ptype.pointers and ptype.name in ('TArray', 'TSet', 'TMap'):
                self.error(f"a fixed-size array of {ptype.name} is not supported by reflection", name_tok)
        if self.peek() is not None and self.peek().is_punct(':'):
            self.pos += 1
            bits = self.next()
            if bits.kind != 'num' or bits.text != '1':
                self.error("only one-bit bit-fields are supported (bool flags)", bits)
            if ptype.name not in ('uint8', 'uint16', 'uint32', 'bool') or ptype.pointers or ptype.args:
                self.error("a bit-field UPROPERTY must be uint8, uint16, uint32 or bool", name_tok)
            prop.bitfield = 1
        tok = self.peek()
        if tok is not None and (tok.is_punct('=') or tok.is_punct('{')):
            start = self.pos + (1 if tok.is_punct('=') else 0)
            if tok.is_punct('{'):
                self.skip_balanced()
            else:
                self.pos += 1
                depth = 0
                while True:
                    t = self.peek()
                    if t is None:
                        self.error("unterminated default value", name_tok)
                    if t.kind == 'punct' and t.text in '({[':
                        depth += 1
                    elif t.kind == 'punct' and t.text in ')}]':
                        depth -= 1
                    elif depth == 0 and (t.is_punct(';') or t.is_punct(',')):
                        break
                    self.pos += 1
            prop.default = ' '.join(t.text for t in self.toks[start:self.pos])
        tok = self.peek()
        if tok is not None and tok.is_punct(','):
            self.error("declare one UPROPERTY per declaration", tok)
        if tok is None or not tok.is_punct(';'):
            self.error(f"expected ';' after UPROPERTY '{prop.name}'", tok)
        self.pos += 1
        return prop

    # -- functions --
    def parse_function(self, access, cls):
        markup = self.next()
        specs = self.parse_specifier_list()
        meta = self.validate(specs, Specifiers.FUNCTION_SPECIFIERS, 'function', markup)
        is_static = is_virtual = False
        while self.peek() is not None and self.peek().kind == 'id' and self.peek().text in ('virtual', 'static', 'inline', 'FORCEINLINE', 'FORCENOINLINE', 'explicit', 'constexpr'):
            t = self.next().text
            is_static |= t == 'static'
            is_virtual |= t == 'virtual'
        if self.peek() is not None and self.peek().is_punct('['):
            self.skip_balanced()
            self.skip_balanced() if self.peek() is not None and self.peek().is_punct('[') else None
        ret = self.parse_type()
        name_tok = self.expect_id("a function name")
        fn = FunctionDecl(name_tok.text, ret, [], name_tok.line, specs, meta, access,
                          is_static=is_static, is_virtual=is_virtual)
        self.expect_punct('(', f"after function name '{fn.name}'")
        if self.peek() is not None and self.peek().is_id('void') and self.peek(1) is not None and self.peek(1).is_punct(')'):
            self.pos += 1
        while not self.peek().is_punct(')'):
            fn.params.append(self.parse_param(fn))
            tok = self.peek()
            if tok is not None and tok.is_punct(','):
                self.pos += 1
                continue
            if tok is None or not tok.is_punct(')'):
                self.error(f"expected ',' or ')' in the parameters of '{fn.name}'")
        self.pos += 1
        while True:
            tok = self.peek()
            if tok is None:
                self.error(f"unexpected end of file after '{fn.name}'")
            if tok.is_id('const'):
                fn.is_const = True
                self.pos += 1
            elif tok.kind == 'id' and tok.text in ('override', 'final', 'noexcept'):
                self.pos += 1
            elif tok.is_id('PURE_VIRTUAL'):
                self.pos += 1
                self.skip_balanced()
            elif tok.is_punct('='):
                self.pos += 1
                v = self.next()
                if not (v.text == '0' or v.text in ('default', 'delete')):
                    self.error("unexpected initializer on a function", v)
            else:
                break
        tok = self.peek()
        if tok.is_punct('{'):
            if fn.is_event:
                self.error(f"event '{fn.name}' cannot have a body: its body is generated (write {fn.name}_Implementation for a native event)", tok)
            self.skip_balanced()
            if self.peek() is not None and self.peek().is_punct(';'):
                self.pos += 1
        elif tok.is_punct(';'):
            self.pos += 1
        else:
            self.error(f"expected ';' or a body after '{fn.name}'")
        if fn.is_event and fn.is_static:
            self.error(f"event '{fn.name}' cannot be static", name_tok)
        if fn.is_native_event and fn.is_implementable_event:
            self.error(f"'{fn.name}' cannot be both a native and an implementable event", name_tok)
        # Only events can be dispatched on an interface that a script class implements.
        if cls.kind == 'native_interface' and not fn.is_event:
            self.error(f"interface function '{fn.name}' must be BlueprintNativeEvent or BlueprintImplementableEvent", name_tok)
        # A const reference result is stored by value; an event's result lives in its parameter block,
        # so an event cannot hand out a reference to it.
        if ret.is_ref and (not ret.is_const or fn.is_event):
            self.error(f"'{fn.name}' cannot return a reference", name_tok)
        return fn

    def parse_param(self, fn):
        specs = []
        first = self.peek()
        if first.is_id('UPARAM'):
            self.pos += 1
            specs = self.parse_specifier_list()
            self.validate(specs, Specifiers.PARAM_SPECIFIERS, 'parameter', first)
        ptype = self.parse_type()
        if ptype.is_void():
            self.error(f"bad parameter type in '{fn.name}'", first)
        name_tok = self.peek()
        if name_tok is None or name_tok.kind != 'id':
            self.error(f"every parameter of UFUNCTION '{fn.name}' needs a name", first)
        self.pos += 1
        param = ParamDecl(name_tok.text, ptype, name_tok.line, specifiers=specs)
        if self.peek() is not None and self.peek().is_punct('['):
            self.error("array parameters are not supported by reflection", name_tok)
        if self.peek() is not None and self.peek().is_punct('='):
            self.pos += 1
            start = self.pos
            depth = 0
            while True:
                t = self.peek()
                if t is None:
                    self.error("unterminated default argument", name_tok)
                if t.kind == 'punct' and t.text in '({[<':
                    depth += 1
                elif t.kind == 'punct' and t.text in ')}]>':
                    if depth == 0:
                        break
                    depth -= 1
                elif depth == 0 and t.is_punct(','):
                    break
                self.pos += 1
            param.default = ' '.join(t.text for t in self.toks[start:self.pos])
        return param

    # -- enums --
    def parse_enum(self):
        markup = self.next()
        specs = self.parse_specifier_list()
        meta = self.validate(specs, Specifiers.ENUM_SPECIFIERS, 'enum', markup)
        tok = self.next()
        if tok.is_id('namespace'):
            name_tok = self.expect_id("an enum namespace name")
            self.expect_punct('{')
            inner = self.next()
            if not inner.is_id('enum'):
                self.error("expected 'enum Type' inside the enum namespace", inner)
            type_tok = self.expect_id("'Type'")
            if type_tok.text != 'Type':
                self.error("a namespaced enum must be called 'Type'", type_tok)
            en = EnumDecl(name_tok.text, 'namespaced', name_tok.line, specifiers=specs, meta=meta)
            self._parse_enum_underlying(en)
            self._parse_enum_body(en)
            # Skip the rest of the namespace.
            depth = 1
            while depth:
                t = self.next()
                if t.is_punct('{'):
                    depth += 1
                elif t.is_punct('}'):
                    depth -= 1
                elif t.kind == 'id' and t.text in MARKUP:
                    self.error(f"'{t.text}' inside an enum namespace", t)
        elif tok.is_id('enum'):
            form = 'regular'
            if self.peek() is not None and (self.peek().is_id('class') or self.peek().is_id('struct')):
                self.pos += 1
                form = 'enum_class'
            name_tok = self.expect_id("an enum name")
            en = EnumDecl(name_tok.text, form, name_tok.line, specifiers=specs, meta=meta)
            self._parse_enum_underlying(en)
            self._parse_enum_body(en)
            self.expect_punct(';', "after the enum")
        else:
            self.error("expected 'enum' or 'namespace' after UENUM", tok)
        if not en.name.startswith('E'):
            self.error(f"reflected enum '{en.name}' must start with 'E'", name_tok)
        self.model.enums.append(en)

    def _parse_enum_underlying(self, en):
        if self.peek() is not None and self.peek().is_punct(':'):
            self.pos += 1
            under = self.parse_type()
            if under.name not in ('uint8', 'int8', 'uint16', 'int16', 'uint32', 'int32', 'uint64', 'int64'):
                self.error(f"unsupported underlying type '{under.name}' for enum '{en.name}'")
            en.underlying = under.name
        elif en.form == 'enum_class':
            en.underlying = 'int32'

    def _parse_enum_body(self, en):
        open_brace = self.expect_punct('{', f"to open enum '{en.name}'")
        names = set()
        while True:
            tok = self.peek()
            if tok is None:
                self.error(f"enum '{en.name}' is not closed", open_brace)
            if tok.is_punct('}'):
                self.pos += 1
                break
            name_tok = self.expect_id("an enumerator")
            if name_tok.text in MARKUP:
                self.error(f"'{name_tok.text}' must follow an enumerator", name_tok)
            if name_tok.text in names:
                self.error(f"duplicate enumerator '{name_tok.text}'", name_tok)
            names.add(name_tok.text)
            entry = EnumEntry(name_tok.text, name_tok.line)
            if self.peek() is not None and self.peek().is_punct('='):
                self.pos += 1
                start = self.pos
                depth = 0
                while True:
                    t = self.peek()
                    if t is None:
                        self.error("unterminated enumerator value", name_tok)
                    if t.is_punct('('):
                        depth += 1
                    elif t.is_punct(')'):
                        depth -= 1
                    elif depth == 0 and (t.is_punct(',') or t.is_punct('}') or t.is_id('UMETA')):
                        break
                    self.pos += 1
                if start == self.pos:
                    self.error(f"missing value for enumerator '{entry.name}'", name_tok)
                entry.value = ' '.join(t.text for t in self.toks[start:self.pos])
            if self.peek() is not None and self.peek().is_id('UMETA'):
                umeta = self.next()
                entry.specifiers = self.parse_specifier_list()
                self.validate(entry.specifiers, Specifiers.ENUM_ENTRY_SPECIFIERS, 'UMETA', umeta)
            en.entries.append(entry)
            tok = self.peek()
            if tok is not None and tok.is_punct(','):
                self.pos += 1
            elif tok is None or not tok.is_punct('}'):
                self.error(f"expected ',' or '}}' in enum '{en.name}'", tok)
        if not en.entries:
            self.error(f"enum '{en.name}' has no enumerators", open_brace)

    # -- delegates --
    def parse_delegate(self):
        specs = []
        meta = {}
        tok = self.peek()
        if tok.is_id('UDELEGATE'):
            self.pos += 1
            specs = self.parse_specifier_list()
            meta = self.validate(specs, Specifiers.DELEGATE_SPECIFIERS, 'delegate', tok)
            tok = self.peek()
            if tok is None or not DELEGATE_MACRO.match(tok.text):
                self.error("UDELEGATE must be followed by a DECLARE_DYNAMIC_*DELEGATE* macro", tok)
        macro = self.next()
        m = DELEGATE_MACRO.match(macro.text)
        if m.group(2):
            self.error("sparse delegates are not supported", macro)
        multicast = bool(m.group(1))
        has_ret = bool(m.group(3))
        count = PARAM_COUNTS[m.group(5)]
        if multicast and has_ret:
            self.error("a multicast delegate cannot return a value", macro)
        self.expect_punct('(')
        args = []
        current = []
        depth = 0
        while True:
            t = self.next()
            if t.kind == 'punct' and t.text in '(<[{':
                depth += 1
            elif t.kind == 'punct' and t.text in ')>]}':
                if depth == 0 and t.text == ')':
                    args.append(current)
                    close_line = t.line
                    break
                depth -= 1
            elif depth == 0 and t.is_punct(','):
                args.append(current)
                current = []
                continue
            current.append(t)
        expected = count * 2 + 1 + (1 if has_ret else 0)
        if len(args) != expected or any(not a for a in args):
            self.error(f"'{macro.text}' takes {expected} arguments, found {len(args)}", macro)
        ret = None
        if has_ret:
            ret = self._type_from_tokens(args.pop(0), macro)
        name_toks = args.pop(0)
        if len(name_toks) != 1 or name_toks[0].kind != 'id' or not name_toks[0].text.startswith('F'):
            self.error("a dynamic delegate name must be an identifier starting with 'F'", macro)
        d = DelegateDecl(name_toks[0].text, multicast, macro.line, ret, [], specs, meta, close_line)
        for i in range(count):
            ptype = self._type_from_tokens(args[2 * i], macro)
            pname = args[2 * i + 1]
            if len(pname) != 1 or pname[0].kind != 'id':
                self.error(f"bad parameter name in '{d.name}'", macro)
            d.params.append(ParamDecl(pname[0].text, ptype, macro.line))
        if self.peek() is not None and self.peek().is_punct(';'):
            self.pos += 1
        self.model.delegates.append(d)

    def _type_from_tokens(self, toks, macro):
        saved_toks, saved_pos = self.toks, self.pos
        self.toks, self.pos = toks, 0
        try:
            t = self.parse_type()
            if self.pos != len(toks):
                raise HeaderError(self.path, macro.line, f"cannot parse the type '{' '.join(x.text for x in toks)}'")
        finally:
            self.toks, self.pos = saved_toks, saved_pos
        return t


def _unquote(text):
    if text.startswith(('u"', 'L"', 'U"')):
        text = text[1:]
    elif text.startswith('u8"'):
        text = text[2:]
    if len(text) >= 2 and text[0] == '"' and text[-1] == '"':
        body = text[1:-1]
        return re.sub(r'\\(.)', lambda m: {'n': '\n', 't': '\t'}.get(m.group(1), m.group(1)), body)
    return text


def parse_header(path, text=None, defines=None):
    if text is None:
        with open(path, 'r', encoding='utf-8-sig') as f:
            text = f.read()
    return Parser(text, path, defines).parse()
