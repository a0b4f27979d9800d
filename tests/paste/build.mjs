// Bundles the editors that ship as modules into dist/, one script each.
import { build } from 'esbuild';

const entries = ['ckeditor-font', 'prosemirror', 'tiptap', 'lexical', 'draft', 'roosterjs'];
await build({
    entryPoints: entries.map((name) => `editors/${name}.js`),
    outdir: 'dist',
    bundle: true,
    format: 'iife',
    minify: true,
    logLevel: 'warning',
    define: { 'process.env.NODE_ENV': '"production"', global: 'window' },
});
