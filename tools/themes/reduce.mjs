// Reduces an editor colour theme to Tintwell's six elements and page colour with the editor's
// own theme engine: each probe stack is matched scope by scope as its tokenizer does, and an
// element takes the colour most of its stacks get.
import fs from 'node:fs';
import tm from 'vscode-textmate';

export const elements = ['Normal', 'Keyword', 'Numbers', 'Text', 'Comment', 'Pragma'];

export function readProbes(file) {
    const probes = {};
    for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
        if (!line || line.startsWith('#')) continue;
        const [element, , stack] = line.split('\t');
        (probes[element] ??= []).push(stack.split(' '));
    }
    return probes;
}

function hexColor(value) {
    if (typeof value !== 'string' || !/^#([0-9a-f]{3,4}|[0-9a-f]{6}|[0-9a-f]{8})$/i.test(value))
        return null;
    let h = value.slice(1);
    if (h.length <= 4) h = [...h].map((c) => c + c).join('');
    return '#' + h.slice(0, 6).toUpperCase();
}

function luminance(hex) {
    const channel = (i) => {
        const c = parseInt(hex.slice(i, i + 2), 16) / 255;
        return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    };
    return 0.2126 * channel(1) + 0.7152 * channel(3) + 0.0722 * channel(5);
}

// theme: { type?, colors?, rules } with rules in the editor's form ({scope, settings}).
export function reduce(theme, probes) {
    const colors = theme.colors ?? {};
    let foreground = hexColor(colors['editor.foreground']);
    let background = hexColor(colors['editor.background']);
    for (const rule of theme.rules) {
        if (!rule || !rule.settings || rule.scope !== undefined) continue;
        foreground = hexColor(rule.settings.foreground) ?? foreground;
        background = hexColor(rule.settings.background) ?? background;
    }
    const dark = theme.type ? /dark|black/i.test(theme.type) : background !== null && luminance(background) < 0.5;
    foreground ??= dark ? '#BBBBBB' : '#333333';
    background ??= dark ? '#1E1E1E' : '#FFFFFE';

    const registry = new tm.Registry({ onigLib: new Promise(() => {}), loadGrammar: async () => null });
    registry.setTheme({ settings: [{ settings: { foreground, background } }, ...theme.rules] });
    const engine = registry._syncRegistry._theme;
    const colorMap = engine.getColorMap();
    const defaults = engine.getDefaults();

    const styleOf = (stack) => {
        let fontStyle = defaults.fontStyle;
        let color = defaults.foregroundId;
        let path = null;
        for (const scopeName of stack) {
            path = { parent: path, scopeName };
            const m = engine.match(path);
            if (!m) continue;
            if (m.fontStyle !== -1) fontStyle = m.fontStyle;
            if (m.foregroundId !== 0) color = m.foregroundId;
        }
        return { color: hexColor(colorMap[color]), bold: !!(fontStyle & 2), italic: !!(fontStyle & 1), underline: !!(fontStyle & 4) };
    };

    const result = { dark, background, Normal: { color: foreground, bold: false, italic: false, underline: false } };
    for (const element of elements.slice(1)) {
        const styles = probes[element].map(styleOf);
        const counts = new Map();
        for (const s of styles) counts.set(s.color, (counts.get(s.color) ?? 0) + 1);
        let best = styles[0];
        for (const s of styles) if (counts.get(s.color) > counts.get(best.color)) best = s;
        result[element] = best;
    }
    return result;
}

// A theme file of the editor's JSON form as reduce() takes it.
export function fromJson(json) {
    return { type: json.type, colors: json.colors, rules: json.tokenColors ?? json.settings ?? [] };
}
