// Rewrites the writer's HTML fragment (a <pre> of <span style> runs, lines ended by "\n") into
// a candidate shape for the paste suite to measure:
//   node shape.mjs IN.html OPTIONS > OUT.html
// OPTIONS, comma-separated: br (a <br> for each line end), font (a <font color> around each
// coloured run), tags (<b>/<i> for bold and italic), wrap (unstyled text in a plain <span>),
// blank=br|space|nbsp (an empty line as a lone <br>, a <span> holding a space, or a no-break
// space), blank=newline (an empty line as a raw line end), blank=newline-br (the line before
// an empty one ended by a raw line end, the empty line a <br>), blank=span-br (an empty line
// as a <br> inside a <span>), blank=template|comment-template|hidden-span|normal-span|
// none-span|noscript|cr (an empty line as a <br> after a raw line end that browsers do not
// show: in a <template>, in one between the comments <!--> and <!---->, in a <span hidden>,
// in a <span> with white-space:normal or display:none, in a <noscript>; or after a &#13;),
// code (a <code class="language-cpp"> inside the <pre>), nopre-ws (no inline white-space on the <pre>), tabref (tabs written as
// &#9;, which Writer's HTML import keeps as tabs), code-inner (the <code> inside a <span> in
// the <pre>), code-runs (each run in its own <code>).
import fs from 'node:fs';

const [input, optionList = ''] = process.argv.slice(2);
const options = new Set(optionList.split(',').filter(Boolean));
const blank = [...options].find((o) => o.startsWith('blank='))?.slice(6) ?? 'br';
const html = fs.readFileSync(input, 'utf8').trim();
const open = html.match(/^<pre([^>]*)>/);
const inner = html.slice(open[0].length, html.lastIndexOf('</pre>'));
let preAttributes = open[1];
if (options.has('nopre-ws')) preAttributes = preAttributes.replace(/;?white-space:pre/, '');

// The runs: [style, text] with the text still escaped; unstyled text has style ''.
const runs = [];
for (const [, style, styled, plain] of inner.matchAll(/<span style="([^"]*)">([^<]*)<\/span>|([^<]+)/g))
    runs.push(style === undefined ? ['', plain] : [style, styled]);

const styledPiece = (style, text) => {
    if (!style) {
        const plain = options.has('wrap') ? `<span>${text}</span>` : text;
        return options.has('code-runs') ? `<code>${plain}</code>` : plain;
    }
    let piece = `<span style="${style}">${text}</span>`;
    if (options.has('code-runs')) piece = `<code>${piece}</code>`;
    if (options.has('tags')) {
        if (/font-style:italic/.test(style)) piece = `<i>${piece}</i>`;
        if (/font-weight:bold/.test(style)) piece = `<b>${piece}</b>`;
    }
    const colour = style.match(/color:(#[0-9a-fA-F]{6})/);
    if (options.has('font') && colour) piece = `<font color="${colour[1]}">${piece}</font>`;
    return piece;
};

// Lines of pieces, so that a line end and an empty line can be written as the options say.
const lines = [[]];
for (const [style, text] of runs) {
    text.split('\n').forEach((part, i) => {
        if (i > 0) lines.push([]);
        if (part) lines.at(-1).push(styledPiece(style, part));
    });
}
if (lines.length > 1 && lines.at(-1).length === 0) lines.pop();
const emptyLine = {
    br: '', space: '<span> </span>', nbsp: '&nbsp;', newline: '', 'span-br': '<span><br></span>',
    template: '<template>\n</template>', 'comment-template': '<!--><template>\n</template><!---->',
    'hidden-span': '<span hidden>\n</span>', 'normal-span': '<span style="white-space:normal">\n</span>',
    'none-span': '<span style="display:none">\n</span>', noscript: '<noscript>\n</noscript>', cr: '&#13;',
}[blank];
let body;
if (options.has('br') && blank === 'newline') body = lines.map((l) => (l.length ? l.join('') + '<br>' : '\n')).join('');
else if (options.has('br') && blank === 'newline-br')
    body = lines.map((l, i) => (l.length ? l.join('') + (lines[i + 1]?.length === 0 ? '\n' : '<br>') : '<br>')).join('');
else if (options.has('br') && blank === 'span-br') body = lines.map((l) => (l.length ? l.join('') + '<br>' : emptyLine)).join('');
else if (options.has('br')) body = lines.map((l) => (l.length ? l.join('') : emptyLine) + '<br>').join('');
else body = lines.map((l) => (l.length ? l.join('') : emptyLine)).join('\n') + '\n';
if (options.has('tabref')) body = body.replace(/\t/g, '&#9;');
if (options.has('code-inner')) body = `<span><code class="language-cpp">${body}</code></span>`;
if (options.has('code')) body = `<code class="language-cpp">${body}</code>`;
process.stdout.write(`<pre${preAttributes}>${body}</pre>`);
