// Tiptap with its starter kit.
import { Editor } from '@tiptap/core';
import StarterKit from '@tiptap/starter-kit';

window.makeEditor = async (host) => {
    const editor = new Editor({ element: host, extensions: [StarterKit] });
    return { root: editor.view.dom, makeCodeBlock: () => editor.commands.setCodeBlock() };
};
