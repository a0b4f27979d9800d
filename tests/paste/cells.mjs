// Turns what an editor read back into the table's cells: "kept" or "lost" per feature.
const clean = (t) => t.replace(/\u00a0/g, ' ').replace(/[\u200b\u2060\ufeff]/g, '').replace(/\r\n?/g, '\n');
const lines = (t) => clean(t).replace(/\s+$/, '').split('\n');
const kept = (yes) => (yes ? 'kept' : 'lost');

// Leading white space is the same indentation when it is equal, or when the tabs of the
// source, at a width of 2, 4 or 8 columns, became as many spaces.
const columns = (ws, tab) => [...ws].reduce((n, c) => (c === '\t' ? n + tab - (n % tab) : n + 1), 0);
const sameIndent = (want, got) => want === got || (!got.includes('\t') &&
    [2, 4, 8].some((tab) => columns(want, tab) === got.length));

// The features of the text: exact, line breaks, blank lines, indentation, tabs, plain spaces.
export function cells(source, text, nbsp) {
    const want = lines(source);
    const got = lines(text);
    // Runs of spaces inside a line count once here: the text cell is the one that sees them.
    const trimmed = (ls) => ls.map((l) => l.trim().replace(/\s+/g, ' '));
    const nonBlank = (ls) => trimmed(ls).filter(Boolean);
    const sameLines = JSON.stringify(nonBlank(got)) === JSON.stringify(nonBlank(want));
    const sameBlank = JSON.stringify(trimmed(got)) === JSON.stringify(trimmed(want));
    // Each indented line of the source, found by its content, still starts with white space
    // (and with the same tabs, for the tabs cell).
    let indent = sameLines;
    let tabs = sameLines;
    if (sameLines) {
        const gotByContent = new Map(got.map((l) => [trimmed([l])[0], l]));
        for (const line of want.filter((l) => /^\s/.test(l))) {
            const back = gotByContent.get(trimmed([line])[0]) ?? '';
            if (!sameIndent(line.match(/^\s*/)[0], clean(back).match(/^\s*/)[0])) indent = false;
            if (line.match(/^\t*/)[0] !== back.match(/^\t*/)[0]) tabs = false;
        }
    }
    return {
        text: kept(clean(text).replace(/\s+$/, '') === source.replace(/\s+$/, '')),
        lines: kept(sameLines),
        blank: kept(sameBlank),
        indent: kept(indent),
        tabs: kept(tabs),
        spaces: nbsp === 0 ? 'kept' : 'lost',
    };
}

// The look of each visible character against the reference: the clipboard's HTML shown as it
// is. A feature the reference does not show at all is "none".
export function compareLook(reference, got) {
    const sequence = (cs) => cs.map((c) => c.c).join('');
    const mono = got.length > 0 && got.every((c) => /mono|courier|consolas|menlo|monaco/i.test(c.family));
    if (sequence(reference) !== sequence(got)) {
        return { colour: 'lost', bold: 'lost', italic: 'lost', mono: kept(mono) };
    }
    const feature = (key) => {
        const values = new Set(reference.map((c) => c[key]));
        if (values.size < 2) return 'none';
        return kept(reference.every((c, i) => c[key] === got[i][key]));
    };
    return { colour: feature('color'), bold: feature('bold'), italic: feature('italic'), mono: kept(mono) };
}
