// Prints the measured tables and checks ours against the expected one: a target passes while
// every feature it kept before is still kept.
//   node compare.mjs EXPECTED RESULTS [--as NAME] [--update]
// --as NAME checks the measured source NAME (e.g. a hand-made fragment) as ours; --update
// writes ours as the new expectation.
import fs from 'node:fs';

const [expectedFile, resultsFile, ...rest] = process.argv.slice(2);
const update = rest.includes('--update');
const asName = rest.includes('--as') ? rest[rest.indexOf('--as') + 1] : null;
const results = JSON.parse(fs.readFileSync(resultsFile, 'utf8'));
const features = ['text', 'lines', 'blank', 'indent', 'tabs', 'spaces', 'colour', 'bold', 'italic', 'mono'];
const ours = Object.keys(results)[0];

for (const [name, targets] of Object.entries(results)) {
    console.log(`\n### ${name}\n`);
    console.log(`| target | ${features.join(' | ')} |`);
    console.log(`|---|${features.map(() => '---').join('|')}|`);
    for (const [target, cells] of Object.entries(targets)) {
        const row = cells.error ? features.map(() => 'error') : features.map((f) => cells[f]);
        console.log(`| ${target} | ${row.join(' | ')} |`);
    }
}

const measured = results[ours];
if (update) {
    const expected = {};
    for (const [target, cells] of Object.entries(measured)) if (!cells.error) expected[target] = cells;
    fs.writeFileSync(expectedFile, JSON.stringify(expected, null, 1) + '\n');
    console.log(`\nwrote ${expectedFile} from ${ours}`);
}
const expected = JSON.parse(fs.readFileSync(expectedFile, 'utf8'));
let passed = 0;
let failed = 0;
console.log(`\n${asName ? `${ours} as ${asName}` : ours} against the expected table:`);
for (const [target, want] of Object.entries(expected)) {
    const got = measured[target];
    // A run for some editors only (--editors) leaves the others out.
    if (got === undefined) continue;
    const lost = got.error ? ['(no result)']
        : features.filter((f) => want[f] === 'kept' && got[f] !== 'kept');
    const gained = !got.error ? features.filter((f) => want[f] !== 'kept' && got[f] === 'kept') : [];
    if (lost.length) failed++; else passed++;
    console.log(`${lost.length ? 'FAIL' : 'ok  '} ${target}${lost.length ? `: lost ${lost.join(', ')}` : ''}` +
        `${gained.length ? ` (now kept: ${gained.join(', ')})` : ''}`);
}
console.log(`paste: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
