// Pastes the clipboard into each editor in a real Chromium with a real Ctrl+V, reads back what
// the editor kept, and writes the table of kept and lost features per source and target.
//   node paste.mjs --out DIR --source-text FILE --source NAME=COMMAND... [--editors a,b]
// Each source's COMMAND (run by bash) puts that source's clipboard on the X display; the
// reference is that clipboard's own HTML shown in a plain page.
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { cells, compareLook } from './cells.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
let status = 0;
const args = { sources: [], editors: null, out: null, sourceText: null };
for (let i = 2; i < process.argv.length; i += 2) {
    const [key, value] = [process.argv[i], process.argv[i + 1]];
    if (key === '--source') {
        const at = value.indexOf('=');
        args.sources.push({ name: value.slice(0, at), command: value.slice(at + 1) });
    } else if (key === '--editors') args.editors = value.split(',');
    else if (key === '--out') args.out = value;
    else if (key === '--source-text') args.sourceText = value;
    else if (key === '--pictures') { args.pictures = value === 'yes'; }
    else throw new Error(`unknown option ${key}`);
}
export const editors = ['bare', 'tinymce', 'ckeditor-classic', 'ckeditor-font', 'quill', 'prosemirror',
    'tiptap', 'lexical', 'draft', 'roosterjs'];
// Editors whose code block a user can make before pasting into it.
const codeBlockEditors = ['ckeditor-font', 'quill', 'prosemirror', 'tiptap'];
// The offices are targets too: --editors may name them, and leaves them out when it does not.
const offices = ['writer', 'impress'].filter((app) => !args.editors || args.editors.includes(app));
const chosenEditors = (args.editors ?? editors).filter((e) => !offices.includes(e));
const targets = chosenEditors.flatMap((e) =>
    codeBlockEditors.includes(e) ? [e, `${e}+codeblock`] : [e]);
const source = fs.readFileSync(args.sourceText, 'utf8');
fs.mkdirSync(path.join(args.out, 'shots'), { recursive: true });

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const sh = (command, timeout = 30000) =>
    spawnSync('bash', ['-c', command], { encoding: 'utf8', timeout, stdio: ['ignore', 'pipe', 'pipe'] });

// The test folder, served on the loopback interface only.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.svg': 'image/svg+xml',
    '.woff2': 'font/woff2', '.json': 'application/json' };
const server = http.createServer((request, response) => {
    const file = path.join(here, decodeURIComponent(new URL(request.url, 'http://x').pathname));
    if (!file.startsWith(here) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
        response.writeHead(404).end();
        return;
    }
    response.writeHead(200, { 'content-type': types[path.extname(file)] ?? 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const base = `http://127.0.0.1:${server.address().port}/page.html`;

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'paste-chromium-'));
const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: false,
    userDataDir: profile,
    defaultViewport: null,
    protocolTimeout: 60000,
    args: ['--no-sandbox', '--no-first-run', '--no-default-browser-check', '--disable-gpu',
        '--password-store=basic', '--window-position=0,0', '--window-size=1100,900',
        '--disable-features=Translate,MediaRouter', '--force-device-scale-factor=1'],
});
const teardown = async () => {
    await browser.close().catch(() => {});
    sh(`/usr/bin/python3 '${here}/office.py' quit '${path.join(args.out, 'office-profile')}'`, 60000);
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
};
process.on('SIGTERM', async () => { await teardown(); process.exit(143); });

async function openTarget(page, editor) {
    await page.goto(`${base}?editor=${editor}`, { waitUntil: 'load', timeout: 30000 });
    await page.waitForFunction('window.targetReady || window.targetError', { timeout: 30000 });
    const error = await page.evaluate('window.targetError');
    if (error) throw new Error(`${editor} did not start: ${error}`);
}

// Gives the X input focus to Chromium's window: xdotool's keys go to the focused window.
function focusChromium() {
    const found = sh("xdotool search --onlyvisible --name 'paste target'");
    const ids = found.stdout.trim().split('\n').filter(Boolean);
    if (!ids.length) return false;
    return sh(`xdotool windowraise ${ids[0]}; xdotool windowfocus --sync ${ids[0]}`, 10000).status === 0;
}

async function pasteInto(page, editor, codeBlock) {
    await openTarget(page, editor);
    await page.evaluate(async (codeBlock) => {
        const t = window.target;
        if (t.focus) t.focus(); else t.root.focus();
        if (codeBlock) t.makeCodeBlock();
    }, codeBlock);
    await sleep(200);
    const before = await page.evaluate('target.root.innerHTML');
    // The X clipboard can be slow to answer the first request: paste again while nothing came.
    for (let attempt = 0; attempt < 3; attempt++) {
        focusChromium();
        sh('xdotool key --clearmodifiers ctrl+v');
        let last = null;
        for (let i = 0; i < 40; i++) {
            await sleep(150);
            const now = await page.evaluate('target.root.innerHTML');
            if (now !== before && now === last) return;
            last = now;
        }
    }
}

// A paste into a new LibreOffice Writer document or Impress presentation (office.py); the
// office is started once and ended with the run.
const officeProfile = path.join(args.out, 'office-profile');
function officePaste(app, reference) {
    for (let attempt = 0; attempt < 2; attempt++) {
        const run = sh(`/usr/bin/python3 '${here}/office.py' ${app} '${officeProfile}'`, 120000);
        if (run.status !== 0) {
            console.error(`${app}: ${run.stderr.trim()}`);
            continue;
        }
        const back = JSON.parse(run.stdout);
        if (!back.text.trim()) continue;
        return { ...cells(source, back.text, back.nbsp), ...compareLook(reference.chars, back.chars) };
    }
    status = 1;
    return { error: `${app}: nothing pasted` };
}

// LibreOffice Writer's HTML import, the one its paste of HTML uses, of the same fragment (a
// file converted to text: not a paste, so only the text's cells).
function writerImport(name, html) {
    const file = path.join(args.out, 'work', `${name}-writer.html`);
    fs.writeFileSync(file, `<html><head><meta charset="utf-8"></head><body>${html}</body></html>`);
    const run = sh(`timeout 120 soffice --headless --norestore -env:UserInstallation=file://${args.out}/lo-profile ` +
        `--convert-to txt:Text:76 --outdir '${path.dirname(file)}' '${file}'`, 130000);
    const txt = file.replace(/\.html$/, '.txt');
    if (run.status !== 0 || !fs.existsSync(txt)) return { error: `soffice: ${run.stderr.trim()}` };
    const text = fs.readFileSync(txt, 'utf8').replace(/^\ufeff/, '');
    const nbsp = (text.match(/\u00a0/g) ?? []).length;
    const none = { colour: 'n/a', bold: 'n/a', italic: 'n/a', mono: 'n/a' };
    return { ...cells(source, text, nbsp), ...none };
}

// A pasted picture's shown size in each editor: its box in CSS pixels and its pixel size.
async function pastePictures(page, name, command) {
    const sizes = {};
    for (const editor of chosenEditors) {
        try {
            if (sh(command, 60000).status !== 0) throw new Error('the clipboard could not be set');
            await pasteInto(page, editor, false);
            await sleep(500);
            sizes[editor] = await page.evaluate(() => [...target.root.querySelectorAll('img')].map((i) => {
                const box = i.getBoundingClientRect();
                return `${Math.round(box.width)}x${Math.round(box.height)} (of ${i.naturalWidth}x${i.naturalHeight})`;
            }).join(', ') || 'no picture');
            await page.screenshot({ path: path.join(args.out, 'shots', `${name}-${editor}.png`) });
        } catch (e) {
            sizes[editor] = `error: ${e.message}`;
        }
    }
    // The offices: the shapes their paste made, and their size.
    for (const app of offices) {
        if (sh(command, 60000).status !== 0) { sizes[app] = 'error: the clipboard could not be set'; continue; }
        const run = sh(`/usr/bin/python3 '${here}/office.py' ${app} '${officeProfile}' picture`, 120000);
        if (run.status !== 0) { sizes[app] = `error: ${run.stderr.trim()}`; continue; }
        const { shapes, text } = JSON.parse(run.stdout);
        sizes[app] = shapes.map((s) => `${s.kind.replace(/^com\.sun\.star\.\w+\./, '')} ${s.width}x${s.height}`)
            .join(', ') + (text.trim() ? ` text "${text.trim().slice(0, 40)}"` : '') || 'nothing';
    }
    return sizes;
}

const results = {};
const page = await browser.newPage();
try {
    for (const { name, command } of args.sources) {
        if (args.pictures) {
            results[name] = await pastePictures(page, name, command);
            continue;
        }
        let served = null;
        for (let attempt = 0; attempt < 3 && !served; attempt++) {
            const run = sh(command, 60000);
            const html = sh('xclip -selection clipboard -o -t text/html', 10000);
            if (run.status === 0 && html.status === 0 && html.stdout.trim()) served = html.stdout;
            else console.error(`${name}: clipboard not ready (${run.stderr.trim()}), again`);
        }
        if (!served) throw new Error(`${name}: the clipboard offers no HTML`);
        fs.writeFileSync(path.join(args.out, `${name}.clipboard.html`), served);
        await openTarget(page, 'reference');
        const reference = await page.evaluate((html) => {
            target.root.innerHTML = html;
            return readBack(target.root);
        }, served);
        results[name] = {};
        results[name]['writer-html-import'] = writerImport(name, served);
        for (const app of offices)
            results[name][app] = officePaste(app, reference);
        for (const target of targets) {
            const [editor, codeBlock] = target.split('+');
            try {
                await pasteInto(page, editor, Boolean(codeBlock));
                const back = await page.evaluate('readBack(target.root)');
                await page.screenshot({ path: path.join(args.out, 'shots', `${name}-${target}.png`) });
                fs.writeFileSync(path.join(args.out, `${name}-${target}.json`), JSON.stringify(back, null, 1));
                results[name][target] = { ...cells(source, back.text, back.nbsp), ...compareLook(reference.chars, back.chars) };
            } catch (e) {
                console.error(`${name} ${target}: ${e.message}`);
                results[name][target] = { error: e.message };
                status = 1;
            }
        }
    }
} finally {
    await teardown();
}
fs.writeFileSync(path.join(args.out, args.pictures ? 'pictures.json' : 'results.json'), JSON.stringify(results, null, 1));
process.exit(status);
