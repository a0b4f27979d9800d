// ProseMirror with its basic schema and example set-up.
import { EditorState } from 'prosemirror-state';
import { EditorView } from 'prosemirror-view';
import { schema } from 'prosemirror-schema-basic';
import { exampleSetup } from 'prosemirror-example-setup';
import { setBlockType } from 'prosemirror-commands';

window.makeEditor = async (host) => {
    const view = new EditorView(host, { state: EditorState.create({ schema, plugins: exampleSetup({ schema }) }) });
    return {
        root: view.dom,
        makeCodeBlock: () => setBlockType(schema.nodes.code_block)(view.state, view.dispatch),
    };
};
