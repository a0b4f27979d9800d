// Imports every theme of the collection, as its JSON and written again as a .tmTheme, and the
// fixtures of this folder (comments, trailing commas, include chains, each form of scope),
// with Tintwell's importer (the program given) and compares the six elements and the page with
// what the editor's own theme engine gives on the probe stacks.
// usage: node oracle.mjs THEME_DUMP WORK_DIR
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { reduce, readProbes, fromJson, elements } from '../../tools/themes/reduce.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const [dump, work] = process.argv.slice(2);
const probes = readProbes(path.join(here, 'probes.tsv'));
const themesDir = path.join(here, '../../tools/themes/node_modules/tm-themes/themes');
fs.rmSync(work, { recursive: true, force: true });
fs.mkdirSync(work, { recursive: true });

const xml = (s) => String(s).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
function plist(value, indent = '') {
    if (Array.isArray(value))
        return `${indent}<array>\n${value.map((v) => plist(v, indent + '\t')).join('')}${indent}</array>\n`;
    if (value && typeof value === 'object')
        return `${indent}<dict>\n${Object.entries(value).map(([k, v]) => `${indent}\t<key>${xml(k)}</key>\n${plist(v, indent + '\t')}`).join('')}${indent}</dict>\n`;
    if (typeof value === 'boolean') return `${indent}<${value}/>\n`;
    if (typeof value === 'number') return `${indent}<integer>${value}</integer>\n`;
    return `${indent}<string>${xml(value)}</string>\n`;
}

// The same theme as a property list: the editor colours become a rule without a scope, first.
function asTmTheme(json) {
    const rules = [...(json.tokenColors ?? json.settings ?? [])];
    const fg = json.colors?.['editor.foreground'], bg = json.colors?.['editor.background'];
    if (fg || bg) rules.unshift({ settings: { ...(fg && { foreground: fg }), ...(bg && { background: bg }) } });
    return { name: json.name ?? 'theme', settings: rules };
}

// JSON with comments and trailing commas, and includes, as the editor reads a theme.
function stripJsonc(text) {
    let out = '', i = 0;
    while (i < text.length) {
        const c = text[i];
        if (c === '"') {
            const end = /"(?:[^"\\\n]|\\.)*"/y;
            end.lastIndex = i;
            const m = end.exec(text);
            out += m[0];
            i += m[0].length;
        } else if (text.startsWith('//', i)) {
            while (i < text.length && text[i] !== '\n') i++;
        } else if (text.startsWith('/*', i)) {
            i = text.indexOf('*/', i) + 2;
        } else {
            out += c;
            i++;
        }
    }
    return out.replace(/,(\s*[}\]])/g, '$1');
}
function loadJsonc(file) {
    const json = JSON.parse(stripJsonc(fs.readFileSync(file, 'utf8')));
    if (!json.include) return fromJson(json);
    const base = loadJsonc(path.join(path.dirname(file), json.include));
    const own = fromJson(json);
    return { type: own.type ?? base.type, colors: { ...base.colors, ...own.colors }, rules: [...base.rules, ...own.rules] };
}

const cases = []; // [file, expected, label]
for (const name of fs.readdirSync(themesDir).filter((f) => f.endsWith('.json')).sort()) {
    const json = JSON.parse(fs.readFileSync(path.join(themesDir, name), 'utf8'));
    const jsonFile = path.join(work, name);
    fs.writeFileSync(jsonFile, JSON.stringify(json));
    cases.push([jsonFile, reduce(fromJson(json), probes), name]);
    const tm = asTmTheme(json);
    const tmFile = path.join(work, name.replace(/\.json$/, '.tmTheme'));
    fs.writeFileSync(tmFile, `<?xml version="1.0" encoding="UTF-8"?>\n<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n<plist version="1.0">\n${plist(tm)}</plist>\n`);
    cases.push([tmFile, reduce({ rules: tm.settings }, probes), name + ' as .tmTheme']);
}
const fixtures = path.join(here, 'fixtures');
for (const name of [...fs.readdirSync(fixtures).filter((f) => f.endsWith('.jsonc')), 'chain/top.jsonc'].sort())
    cases.push([path.join(fixtures, name), reduce(loadJsonc(path.join(fixtures, name)), probes), 'fixture ' + name]);

const lines = execFileSync(dump, cases.map((c) => c[0]), { encoding: 'utf8', maxBuffer: 1 << 26 }).trim().split('\n');
let failed = 0;
cases.forEach(([file, expected, label], i) => {
    const got = JSON.parse(lines[i]);
    const faults = [];
    if (got.error) faults.push(got.error);
    else {
        if (got.dark !== expected.dark) faults.push(`dark ${got.dark}, expected ${expected.dark}`);
        if (got.background !== expected.background) faults.push(`background ${got.background}, expected ${expected.background}`);
        for (const e of elements)
            if (JSON.stringify(got[e]) !== JSON.stringify(expected[e]))
                faults.push(`${e} ${JSON.stringify(got[e])}, expected ${JSON.stringify(expected[e])}`);
    }
    if (faults.length) {
        failed++;
        console.log(`FAIL ${label}: ${faults.join('; ')}`);
    }
});
console.log(`theme oracle: ${cases.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
