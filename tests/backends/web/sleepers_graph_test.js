// How ./sleepers.js reads calls through pointers, on a small module written
// as wasm-dis writes one: a call through a vtable's slot reaches only what
// that slot holds (and what the data points at outside any vtable); any
// other call through a pointer reaches every function of its type.
'use strict';
const assert = require('assert');
const {callGraph, sleepers} = require('./sleepers');
const {run} = require('./browser');

// `Game::wait` (in slot 8 of a vtable) sleeps; `Game::draw` (slot 12, of
// the same type) does not. Each caller reaches a slot in its own way.
const wat = String.raw`(module
 (type $i32_=>_none (func (param i32)))
 (import "env" "emscripten_sleep" (func $emscripten_sleep (param i32)))
 (elem (i32.const 1) $Game::wait\28\29 $Game::draw\28\29 $show)
 (func $Game::wait\28\29 (param $0 i32)
  (call $emscripten_sleep
   (i32.const 10)
  )
 )
 (func $Game::draw\28\29 (param $0 i32)
  (nop)
 )
 (func $show (param $0 i32)
  (nop)
 )
 (func $callsSlot8 (param $0 i32)
  (call_indirect (type $i32_=>_none)
   (local.get $0)
   (i32.load offset=8
    (i32.load
     (local.get $0)
    )
   )
  )
 )
 (func $callsSlot12 (param $0 i32)
  (call_indirect (type $i32_=>_none)
   (local.get $0)
   (i32.load offset=12
    (i32.load
     (local.get $0)
    )
   )
  )
 )
 (func $callsSlot8ThroughALocal (param $0 i32)
  (local $1 i32)
  (local.set $1
   (i32.load offset=8
    (i32.load
     (local.get $0)
    )
   )
  )
  (call_indirect (type $i32_=>_none)
   (local.get $0)
   (local.get $1)
  )
 )
 (func $callsSlot12ThroughALocal (param $0 i32)
  (local $1 i32)
  (local.set $1
   (i32.load offset=12
    (i32.load
     (local.get $0)
    )
   )
  )
  (call_indirect (type $i32_=>_none)
   (local.get $0)
   (local.get $1)
  )
 )
 (func $callsAPointer (param $0 i32) (param $1 i32)
  (call_indirect (type $i32_=>_none)
   (local.get $0)
   (local.get $1)
  )
 )
)
`;

const vtable = (slot) => ({slots: new Set([slot]), loose: false});
const everyCaller = ['callsAPointer', 'callsSlot12', 'callsSlot12ThroughALocal', 'callsSlot8', 'callsSlot8ThroughALocal'];

// The module, with `show` sleeping too when asked.
function module(showSleeps) {
  if (!showSleeps) return wat;
  return wat.replace(' (func $show (param $0 i32)\n  (nop)', ' (func $show (param $0 i32)\n  (call $emscripten_sleep\n   (i32.const 1)\n  )');
}

run(async () => {
  const cases = [
    {name: 'only vtables point at the type', show: null, showSleeps: false,
      sleeping: ['callsAPointer', 'callsSlot8', 'callsSlot8ThroughALocal']},
    // A load that looks like a slot may be a plain pointer, to `show`.
    {name: 'a sleeping function of the type outside the vtables', show: {slots: new Set(), loose: true}, showSleeps: true,
      sleeping: everyCaller},
    {name: 'a quiet function of the type outside the vtables', show: {slots: new Set(), loose: true}, showSleeps: false,
      sleeping: ['callsAPointer', 'callsSlot8', 'callsSlot8ThroughALocal']},
  ];
  for (const c of cases) {
    const pointed = new Map([['Game::wait()', vtable(8)], ['Game::draw()', vtable(12)]]);
    if (c.show) pointed.set('show', c.show);
    const found = [...sleepers(callGraph(module(c.showSleeps)), pointed).keys()].filter((n) => n.startsWith('calls')).sort();
    assert.deepStrictEqual(found, c.sleeping, `${c.name}: the callers that sleep are ${found.join(', ')}, not ${c.sleeping.join(', ')}`);
  }
  console.log(`${cases.length} cases of calls through pointers read as they should`);
});
