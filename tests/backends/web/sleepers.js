// Which of the page's functions can be on the stack while the page sleeps
// (gives the browser its turn, or waits for a fetch or the database). Only
// those are built to unwind and rewind (backends/web/sleepers.txt), which
// keeps the page small; one left out breaks the game the first time the page
// sleeps under it.
//
// The answer comes from the page's call graph: its code linked as it is,
// with its functions' names (build/web-cmake/calls/, which scripts/web.sh
// builds), and the object files' relocations, which say which functions the
// data points at (vtables, tables of functions). A function sleeps when it
// calls an import that sleeps (emscripten_sleep, an async EM_JS function) or
// a function that sleeps. A call that exceptions wrap in an invoke_* import
// is a call of the function it names. A call through a pointer (a virtual
// function, std::function) can reach any function the data points at that
// has its type, so it sleeps when any of those does.
'use strict';
const fs = require('fs');
const path = require('path');
const {execFileSync} = require('child_process');

const sleepingImports = [/^emscripten_sleep$/, /^__asyncjs__/];
const listFile = path.join(__dirname, '..', '..', '..', 'backends', 'web', 'sleepers.txt');

// wasm-dis writes a name's unusual bytes as \hh.
function unescape(name) {
  return Buffer.from(name.replace(/\\([0-9a-f]{2})/g, (_, h) => String.fromCharCode(parseInt(h, 16))), 'latin1')
      .toString('utf8');
}

// A name as wasm-dis writes it after `$`: up to a space or a parenthesis.
function readName(text, at) {
  let end = at;
  while (end < text.length && !/[\s)]/.test(text[end])) end++;
  return text.slice(at, end);
}

function signatureOf(header) {
  const params = [...header.matchAll(/\(param (?:\$\S+ )?([^)]+)\)/g)].map((m) => m[1].trim()).join(' ');
  const result = /\(result ([^)]+)\)/.exec(header);
  return `${params}=>${result ? result[1].trim() : ''}`;
}

// The call graph of a module as wasm-dis writes it: for each function the
// functions it calls ('F' + id) and the types it calls through a pointer
// ('T' + signature).
function callGraph(wat) {
  const types = new Map();
  const imports = new Map();  // id -> import name
  const signatures = new Map();
  const calls = new Map();
  const table = [];
  let current = null;
  let invoke = null;  // an invoke_* whose pointer is on the next line
  for (const line of wat.split('\n')) {
    let m;
    if (invoke) {
      if ((m = /^\s*\(i32\.const (\d+)\)/.exec(line))) calls.get(current).add(`#${m[1]}`);
      else calls.get(current).add(`F${invoke}`);
      invoke = null;
      continue;
    }
    if ((m = /^ \(type \$\S+ \(func(.*)$/.exec(line))) {
      types.set(readName(line, 8), signatureOf(m[1]));
    } else if ((m = /^ \(import "[^"]*" "([^"]*)" \(func \$/.exec(line))) {
      const id = readName(line, m[0].length);
      imports.set(id, m[1]);
      signatures.set(id, signatureOf(line.slice(m[0].length + id.length)));
      current = null;
    } else if (line.startsWith(' (func $')) {
      current = readName(line, 8);
      signatures.set(current, signatureOf(line.slice(8 + current.length)));
      calls.set(current, new Set());
    } else if ((m = /^ \(elem \(i32\.const (\d+)\)/.exec(line))) {
      let at = Number(m[1]);
      for (const e of line.matchAll(/ \$/g)) table[at++] = readName(line, e.index + 2);
      current = null;
    } else if (line.startsWith(' (')) {
      current = null;
    } else if (current) {
      if ((m = /\(call \$/.exec(line))) {
        const callee = readName(line, m.index + 7);
        if ((imports.get(callee) || '').startsWith('invoke_')) invoke = callee;
        else calls.get(current).add(`F${callee}`);
      } else if ((m = /\(call_indirect (?:\$\S+ )?\(type \$([^)]+)\)/.exec(line))) {
        calls.get(current).add(`T${types.get(m[1])}`);
      }
    }
  }
  // invoke_X(pointer, ...) with a pointer that is not a constant calls
  // through it with the rest of its arguments.
  for (const [id, name] of imports) {
    if (!name.startsWith('invoke_')) continue;
    const [params, result] = signatures.get(id).split('=>');
    calls.set(id, new Set([`T${params.split(' ').slice(1).join(' ')}=>${result}`]));
  }
  for (const callees of calls.values()) {
    for (const c of [...callees]) {
      if (!c.startsWith('#')) continue;
      callees.delete(c);
      const id = table[Number(c.slice(1))];
      if (id) callees.add(`F${id}`);
    }
  }
  return {imports, signatures, calls, table};
}

// The functions the data points at, by name, from the relocations of the
// objects and libraries in `files`.
function pointedAt(files) {
  const mangled = new Set();
  for (const file of files) {
    const text = execFileSync('llvm-objdump', ['-r', file], {maxBuffer: 1 << 30}).toString();
    let section = '';
    for (const line of text.split('\n')) {
      const m = /^RELOCATION RECORDS FOR \[(\S+)\]/.exec(line);
      if (m) section = m[1];
      const r = /^\S+ R_WASM_TABLE_INDEX_I32\s+(\S+?)(?:\+\d+)?$/.exec(line);
      if (r && section === 'DATA') mangled.add(r[1]);
    }
  }
  const names = [...mangled];
  const plain = execFileSync('llvm-cxxfilt', [], {input: names.join('\n'), maxBuffer: 1 << 30}).toString().split('\n');
  return new Set(names.map((n, i) => plain[i]).concat(names));
}

// Every function that can sleep, each with the one it sleeps through (null
// for an import that sleeps).
function sleepers(graph, pointed) {
  const through = new Map();
  for (const [id, name] of graph.imports) {
    if (sleepingImports.some((p) => p.test(name))) through.set(id, null);
  }
  // wasm-ld tells apart functions of one name (a class's two destructors) by
  // a suffix.
  const targets = graph.table.filter((id) => id && pointed.has(unescape(id).replace(/\.\d+$/, '')));
  for (let changed = true; changed;) {
    changed = false;
    const sleepingTypes = new Map();
    for (const id of targets) {
      const type = `T${graph.signatures.get(id)}`;
      if (through.has(id) && !sleepingTypes.has(type)) sleepingTypes.set(type, id);
    }
    for (const [id, callees] of graph.calls) {
      if (through.has(id)) continue;
      for (const callee of callees) {
        const by = callee.startsWith('T') ? sleepingTypes.get(callee) : (through.has(callee.slice(1)) ? callee.slice(1) : undefined);
        if (by !== undefined) {
          through.set(id, by);
          changed = true;
          break;
        }
      }
    }
  }
  const found = new Map();
  for (const [id, by] of through) {
    if (!graph.imports.has(id)) found.set(unescape(id), by === null ? null : unescape(by));
  }
  return found;
}

// The functions of the page built in `cmakeDir` that can sleep.
function pageSleepers(cmakeDir) {
  const calls = path.join(cmakeDir, 'calls');
  const wasm = path.join(calls, 'mopster_calls.wasm');
  if (!fs.existsSync(wasm)) throw new Error(`no ${wasm}: build the page first (scripts/web.sh)`);
  const objects = fs.readFileSync(path.join(calls, 'objects.txt'), 'utf8').split('\n').filter((l) => l);
  const sysroot = path.join(execFileSync('em-config', ['CACHE']).toString().trim(), 'sysroot', 'lib', 'wasm32-emscripten');
  const libraries = fs.readdirSync(sysroot).filter((f) => /\.(a|o)$/.test(f)).map((f) => path.join(sysroot, f));
  const graph = callGraph(execFileSync('wasm-dis', [wasm], {maxBuffer: 1 << 30}).toString());
  return sleepers(graph, pointedAt([...objects, ...libraries]));
}

// The list's line for a function: its name, or, where Emscripten's reading
// of the list would split the name (brackets that do not pair up, as in
// "operator<" or a decltype), the name up to there and a wildcard.
function listEntry(name) {
  const count = (c) => name.split(c).length - 1;
  if (count('(') === count(')') && count('<') === count('>')) return name;
  return `${name.slice(0, name.search(/[(,<]/))}*`;
}

// The list's lines for all of `sleeping`, each with the functions it stands
// for.
function listFor(sleeping) {
  const entries = new Map();
  for (const name of [...sleeping.keys()].sort()) {
    const entry = listEntry(name);
    if (!entries.has(entry)) entries.set(entry, []);
    entries.get(entry).push(name);
  }
  return entries;
}

function readList(file = listFile) {
  return fs.readFileSync(file, 'utf8').split('\n').filter((l) => l !== '');
}

module.exports = {pageSleepers, listFor, readList, listFile};
