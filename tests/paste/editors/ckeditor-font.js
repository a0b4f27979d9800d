// CKEditor 5 with the Font and CodeBlock plugins beside the basics.
import { ClassicEditor, Essentials, Paragraph, Bold, Italic, Font, CodeBlock } from 'ckeditor5';

window.makeEditor = async (host) => {
    const editor = await ClassicEditor.create(host, {
        licenseKey: 'GPL',
        plugins: [Essentials, Paragraph, Bold, Italic, Font, CodeBlock],
        toolbar: ['bold', 'italic', 'fontColor', 'codeBlock'],
        codeBlock: { languages: [{ language: 'plaintext', label: 'Plain text' }, { language: 'cpp', label: 'C++' }, { language: 'pascal', label: 'Pascal' }] },
    });
    return {
        root: document.querySelector('.ck-editor__editable'),
        makeCodeBlock: () => editor.execute('codeBlock', { language: 'plaintext' }),
    };
};
