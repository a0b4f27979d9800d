// Reads back what an editor holds: the text a user selects and copies out, the look of each
// visible character, and how many spaces in its text are no-break spaces.
window.readBack = (root) => {
    const doc = root.ownerDocument;
    const view = doc.defaultView;
    const selection = doc.getSelection();
    const range = doc.createRange();
    range.selectNodeContents(root);
    selection.removeAllRanges();
    selection.addRange(range);
    const text = selection.toString();
    selection.removeAllRanges();

    const chars = [];
    let nbsp = 0;
    let spaces = 0;
    const walker = doc.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        const parent = node.parentElement;
        if (!parent || parent.getClientRects().length === 0) continue;
        const style = view.getComputedStyle(parent);
        if (style.visibility === 'hidden' || style.display === 'none') continue;
        for (const c of node.data) {
            if (c === '\u00a0') nbsp++;
            if (c === ' ') spaces++;
            if (/\s|\u200b|\u2060|\ufeff/.test(c)) continue;
            chars.push({
                c,
                color: style.color,
                bold: Number(style.fontWeight) >= 600,
                italic: style.fontStyle === 'italic' || style.fontStyle.startsWith('oblique'),
                family: style.fontFamily,
            });
        }
    }
    return { text, chars, nbsp, spaces, html: root.innerHTML };
};
