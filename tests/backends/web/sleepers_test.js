// backends/web/sleepers.txt names exactly the functions that can be on the
// stack while the page sleeps (see ./sleepers.js): a function missing from
// it would break the page the first time it sleeps under it, and one that
// no longer sleeps makes the page larger for nothing. With --write the test
// writes the list afresh instead.
'use strict';
const fs = require('fs');
const path = require('path');
const {pageFolder, run} = require('./browser');
const {pageSleepers, listFor, readList, listFile} = require('./sleepers');

// How a function comes to sleep: the chain of calls down to the import
// that sleeps.
function chain(sleeping, name) {
  const steps = [name];
  for (let by = sleeping.get(name); by && steps.length < 12; by = sleeping.get(by)) steps.push(by);
  return steps.join('\n      calls ');
}

run(async () => {
  const cmakeDir = path.join(pageFolder(), '..', 'web-cmake');
  const sleeping = pageSleepers(cmakeDir);
  const wanted = listFor(sleeping);
  if (process.argv.includes('--write')) {
    fs.writeFileSync(listFile, [...wanted.keys()].join('\n') + '\n');
    console.log(`wrote ${wanted.size} lines for ${sleeping.size} functions into ${listFile}`);
    return;
  }
  const listed = new Set(readList());
  const missing = [...wanted.keys()].filter((e) => !listed.has(e));
  const stale = [...listed].filter((e) => !wanted.has(e));
  for (const entry of missing) {
    console.error(`missing from ${path.basename(listFile)}: ${JSON.stringify(entry)}, which sleeps:\n    ${chain(sleeping, wanted.get(entry)[0])}`);
  }
  for (const entry of stale) console.error(`in ${path.basename(listFile)} but no longer sleeps: ${JSON.stringify(entry)}`);
  if (missing.length + stale.length > 0) {
    throw new Error(`${path.basename(listFile)} is out of date (${missing.length} missing, ${stale.length} stale): ` +
        'after scripts/web.sh, node tests/backends/web/sleepers_test.js --write writes it afresh');
  }
  console.log(`${listed.size} lines of ${path.basename(listFile)} name the ${sleeping.size} functions that can sleep`);
});
