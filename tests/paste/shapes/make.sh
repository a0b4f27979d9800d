#!/usr/bin/env bash
# Writes the candidate shapes from today.html, the writer's fragment of sample.cpp as the
# suite's Tintwell run put it on the clipboard (build/paste/tintwell.clipboard.html).
# candidate.html is the shape that keeps, in every target, at least what the best peer keeps
# (candidate.expected.json: its table, for scripts/paste-test --expected).
set -eu
cd "$(dirname "$0")"
shape() { node ../shape.mjs today.html "$2" >"$1.html"; }
shape first-candidate br,font,tags
shape br-br-blank br,font,tags,wrap,nopre-ws,blank=br,tabref
shape br-space-blank br,font,tags,wrap,nopre-ws,blank=space,tabref
shape br-newline-blank br,font,tags,wrap,nopre-ws,blank=newline,tabref
shape br-newline-blank-code-runs br,font,tags,wrap,nopre-ws,blank=newline,tabref,code-runs
shape br-newline-blank-code-inner br,font,tags,wrap,nopre-ws,blank=newline,tabref,code-inner
shape candidate br,font,tags,wrap,nopre-ws,blank=newline,tabref,code
shape newline-br-blank br,font,tags,wrap,nopre-ws,blank=newline-br,tabref,code
shape span-br-blank br,font,tags,wrap,nopre-ws,blank=span-br,tabref,code
shape br-br-blank-code br,font,tags,wrap,nopre-ws,blank=br,tabref,code
# An empty line's <br> after a raw line end that browsers do not show, which LibreOffice's
# HTML import reads as a paragraph end: comment-template-blank.html is the writer's form.
for blank in template comment-template hidden-span normal-span none-span noscript cr; do
    shape "$blank-blank" "br,font,tags,wrap,nopre-ws,blank=$blank,tabref,code"
done
