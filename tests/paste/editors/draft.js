// Draft.js with its own editor state and no plug-ins.
import React from 'react';
import ReactDOM from 'react-dom';
import { Editor, EditorState } from 'draft-js';

function Host() {
    const [state, setState] = React.useState(() => EditorState.createEmpty());
    return React.createElement(Editor, { editorState: state, onChange: setState });
}

window.makeEditor = async (host) => {
    ReactDOM.render(React.createElement(Host), host);
    await new Promise((r) => setTimeout(r, 100));
    return { root: host.querySelector('.public-DraftEditor-content') };
};
