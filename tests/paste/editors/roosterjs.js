// roosterjs with the plug-ins its createEditor adds (paste, edit, shortcuts).
import { createEditor } from 'roosterjs';

window.makeEditor = async (host) => {
    host.style.minHeight = '300px';
    createEditor(host);
    return { root: host };
};
