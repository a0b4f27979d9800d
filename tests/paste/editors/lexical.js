// Lexical with its rich-text plug-in (headings and quotes) and history.
import { createEditor } from 'lexical';
import { registerRichText, HeadingNode, QuoteNode } from '@lexical/rich-text';
import { registerHistory, createEmptyHistoryState } from '@lexical/history';

window.makeEditor = async (host) => {
    host.contentEditable = 'true';
    const editor = createEditor({ namespace: 'paste', nodes: [HeadingNode, QuoteNode], onError: (e) => console.error(e) });
    editor.setRootElement(host);
    registerRichText(editor);
    registerHistory(editor, createEmptyHistoryState(), 300);
    return { root: host };
};
