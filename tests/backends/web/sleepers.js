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
// has its type, so it sleeps when any of those does; but a call through a
// vtable's slot (a pointer loaded from the object's vtable) reaches only the
// functions in that slot of some vtable, or ones the data points at outside
// any vtable.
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

function indentOf(line) {
  return line.length - line.trimStart().length;
}

// The lines where the operands of the expression opened on line `at` begin
// (wasm-dis writes each operand on lines of its own, one step further in).
function operandsAt(lines, at) {
  const depth = indentOf(lines[at]);
  const starts = [];
  for (let i = at + 1; i < lines.length && indentOf(lines[i]) > depth; i++) {
    if (indentOf(lines[i]) === depth + 1 && lines[i].trimStart().startsWith("(")) starts.push(i);
  }
  return starts;
}

// The slot, counted in bytes from the vtable's address point, when the
// expression on line `at` loads a pointer from a vtable: a load from a
// pointer that is itself loaded (from the object's start, or a base's).
// Null otherwise.
function vtableSlot(lines, at) {
  if (at === undefined) return null;
  const outer = /^\s*\(i32\.load(?: offset=(\d+))?$/.exec(lines[at]);
  if (!outer || !/^\s*\(i32\.load(?: offset=\d+)?$/.test(lines[at + 1] || '')) return null;
  return Number(outer[1] || 0);
}

// The slots a call's pointer on line `at` comes from, in the function on
// lines [from, to): one when it is loaded there from a vtable, or those of
// every value the function gives the local it is read from, when each is
// so loaded. Null when the pointer may come from elsewhere.
function callSlots(lines, at, from, to) {
  const direct = vtableSlot(lines, at);
  if (direct !== null) return [direct];
  const local = /^\s*\(local\.get (\$\S+)\)$/.exec(lines[at] || '');
  if (!local) return null;
  const slots = new Set();
  const set = new RegExp(`^\\s*\\(local\\.(?:set|tee) ${local[1].replace(/\$/g, '\\$')}$`);
  for (let i = from; i < to; i++) {
    if (!set.test(lines[i])) continue;
    const slot = vtableSlot(lines, i + 1);
    if (slot === null) return null;
    slots.add(slot);
  }
  // A parameter, or a local the function never sets, holds what it came with.
  return slots.size > 0 ? [...slots] : null;
}

// The call graph of a module as wasm-dis writes it: for each function the
// functions it calls ('F' + id), the types it calls through a pointer
// ('T' + signature) and those it calls through a vtable's slot ('V' +
// signature + '@' + the slot's offset in bytes).
function callGraph(wat) {
  const types = new Map();
  const imports = new Map();  // id -> import name
  const signatures = new Map();
  const calls = new Map();
  const table = [];
  let current = null;
  let from = 0;  // the lines of the current function
  let to = 0;
  const lines = wat.split('\n');
  for (let at = 0; at < lines.length; at++) {
    const line = lines[at];
    let m;
    if ((m = /^ \(type \$\S+ \(func(.*)$/.exec(line))) {
      types.set(readName(line, 8), signatureOf(m[1]));
    } else if ((m = /^ \(import "[^"]*" "([^"]*)" \(func \$/.exec(line))) {
      const id = readName(line, m[0].length);
      imports.set(id, m[1]);
      signatures.set(id, signatureOf(line.slice(m[0].length + id.length)));
      current = null;
    } else if (line.startsWith(' (func $')) {
      current = readName(line, 8);
      from = at;
      for (to = at + 1; to < lines.length && !lines[to].startsWith(' ('); to++);
      signatures.set(current, signatureOf(line.slice(8 + current.length)));
      calls.set(current, new Set());
    } else if ((m = /^ \(elem \(i32\.const (\d+)\)/.exec(line))) {
      let slot = Number(m[1]);
      for (const e of line.matchAll(/ \$/g)) table[slot++] = readName(line, e.index + 2);
      current = null;
    } else if (line.startsWith(' (')) {
      current = null;
    } else if (current) {
      if ((m = /\(call \$/.exec(line))) {
        const callee = readName(line, m.index + 7);
        const name = imports.get(callee) || '';
        if (!name.startsWith('invoke_')) {
          calls.get(current).add(`F${callee}`);
          continue;
        }
        // invoke_X(pointer, ...): the pointer is its first operand.
        const operands = operandsAt(lines, at);
        const constant = /^\s*\(i32\.const (\d+)\)/.exec(lines[operands[0]]);
        const slots = callSlots(lines, operands[0], from, to);
        const [params, result] = signatures.get(callee).split('=>');
        const type = `${params.split(' ').slice(1).join(' ')}=>${result}`;
        if (constant) calls.get(current).add(`#${constant[1]}`);
        else if (slots) for (const slot of slots) calls.get(current).add(`V${type}@${slot}`);
        else calls.get(current).add(`F${callee}`);
      } else if ((m = /\(call_indirect (?:\$\S+ )?\(type \$([^)]+)\)/.exec(line))) {
        // The pointer is call_indirect's last operand.
        const operands = operandsAt(lines, at);
        const slots = callSlots(lines, operands[operands.length - 1], from, to);
        const type = types.get(m[1]);
        if (slots) for (const slot of slots) calls.get(current).add(`V${type}@${slot}`);
        else calls.get(current).add(`T${type}`);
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
// objects and libraries in `files`: for each, the vtable slots (offsets in
// bytes from the address point) it fills, and whether the data points at it
// anywhere else too. A vtable is the run of pointers to functions right
// after a pointer to a type's info; its address point is just after that.
function pointedAt(files) {
  const found = new Map();  // mangled name -> {slots, loose}
  const entry = (name) => {
    if (!found.has(name)) found.set(name, {slots: new Set(), loose: false});
    return found.get(name);
  };
  for (const file of files) {
    const text = execFileSync('llvm-objdump', ['-r', file], {maxBuffer: 1 << 30}).toString();
    let section = '';
    let point = null;  // the address point of the vtable being read
    let next = null;  // where its next slot would be
    for (const line of text.split('\n')) {
      const m = /^RELOCATION RECORDS FOR \[(\S+)\]/.exec(line);
      if (m || /file format/.test(line)) {
        section = m ? m[1] : '';
        point = next = null;
      }
      if (section !== 'DATA') continue;
      const r = /^([0-9a-f]+) (R_WASM_\w+)\s+(\S+?)(?:\+\d+)?$/.exec(line);
      if (!r) continue;
      const offset = parseInt(r[1], 16);
      if (r[2] === 'R_WASM_MEMORY_ADDR_I32' && r[3].startsWith('_ZTI')) {
        point = next = offset + 4;
      } else if (r[2] === 'R_WASM_TABLE_INDEX_I32') {
        if (point !== null && offset === next) {
          entry(r[3]).slots.add(offset - point);
          next += 4;
        } else {
          entry(r[3]).loose = true;
          point = next = null;
        }
      } else {
        point = next = null;
      }
    }
  }
  const names = [...found.keys()];
  const plain = execFileSync('llvm-cxxfilt', [], {input: names.join('\n'), maxBuffer: 1 << 30}).toString().split('\n');
  // Functions of one plain name (a class's two destructors) share it.
  const pointed = new Map(found);
  names.forEach((n, i) => {
    const had = pointed.get(plain[i]);
    const own = found.get(n);
    if (!had || had === own) {
      pointed.set(plain[i], own);
      return;
    }
    pointed.set(plain[i], {slots: new Set([...had.slots, ...own.slots]), loose: had.loose || own.loose});
  });
  return pointed;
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
  const pointedAs = (id) => pointed.get(unescape(id).replace(/\.\d+$/, ''));
  const targets = graph.table.filter((id) => id && pointedAs(id));
  for (let changed = true; changed;) {
    changed = false;
    // What a call through a pointer of a type can reach that sleeps: any
    // target ('T'), one outside the vtables ('L'), one in a slot ('V').
    const sleepingCallees = new Map();
    const mark = (key, id) => {
      if (!sleepingCallees.has(key)) sleepingCallees.set(key, id);
    };
    for (const id of targets) {
      if (!through.has(id)) continue;
      const signature = graph.signatures.get(id);
      const {slots, loose} = pointedAs(id);
      mark(`T${signature}`, id);
      if (loose) mark(`L${signature}`, id);
      for (const slot of slots) mark(`V${signature}@${slot}`, id);
    }
    const sleepingCallee = (callee) => {
      if (callee.startsWith('T')) return sleepingCallees.get(callee);
      if (callee.startsWith('V')) {
        return sleepingCallees.get(callee) ?? sleepingCallees.get(`L${callee.slice(1, callee.lastIndexOf('@'))}`);
      }
      return through.has(callee.slice(1)) ? callee.slice(1) : undefined;
    };
    for (const [id, callees] of graph.calls) {
      if (through.has(id)) continue;
      for (const callee of callees) {
        const by = sleepingCallee(callee);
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

module.exports = {callGraph, sleepers, pageSleepers, listFor, readList, listFile};
