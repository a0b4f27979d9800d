// highlight.js's HTML for a C++ file as a page that shows it would put it on the clipboard:
// its default theme's rules written into each element's style (a browser's copy carries the
// computed look, not the class names).
import fs from 'node:fs';
import { createRequire } from 'node:module';
import hljs from 'highlight.js';

const require = createRequire(import.meta.url);
const css = fs.readFileSync(require.resolve('highlight.js/styles/default.css'), 'utf8');
const styles = new Map();
for (const [, selectors, body] of css.replace(/\/\*[\s\S]*?\*\//g, '').matchAll(/([^{}]+)\{([^}]*)\}/g)) {
    const declarations = body.trim().replace(/\s+/g, ' ');
    for (const selector of selectors.split(',').map((s) => s.trim())) {
        if (/^\.hljs(-[\w-]+)?$/.test(selector))
            styles.set(selector.slice(1), (styles.get(selector.slice(1)) ?? '') + declarations);
    }
}
const source = fs.readFileSync(process.argv[2], 'utf8');
const body = hljs.highlight(source, { language: 'cpp' }).value.replace(
    /<span class="([\w -]+)">/g,
    (_, classes) => `<span style="${classes.split(' ').map((c) => styles.get(c) ?? '').join('')}">`);
process.stdout.write(`<pre><code class="hljs language-cpp" style="${styles.get('hljs') ?? ''}">${body}</code></pre>`);
