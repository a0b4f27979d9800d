// What a reader of an HTML document shows: the tags dropped (a <template> with its content,
// which browsers keep out of the document), the entities and character references read.
#pragma once

#include "core/Unicode.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace tintwell::test {

inline std::string textOfHtml(std::string_view html) {
    std::string out;
    for (std::size_t i = 0; i < html.size();) {
        if (html[i] == '<') {
            std::size_t end = html.find('>', i) + 1;
            const std::string_view tag = html.substr(i, end - i);
            if (tag == "<br>") out += '\n';
            if (tag == "<template>") end = html.find("</template>", end) + 11;
            i = end;
        } else if (html[i] == '&') {
            const std::size_t end = html.find(';', i);
            const std::string_view name = html.substr(i + 1, end - i - 1);
            if (name == "amp")
                out += '&';
            else if (name == "lt")
                out += '<';
            else if (name == "gt")
                out += '>';
            else if (name == "quot")
                out += '"';
            else if (name.starts_with('#'))
                appendUtf8(out, static_cast<char32_t>(std::stoul(std::string(name.substr(1)))));
            else
                ADD_FAILURE() << "unknown entity " << name;
            i = end + 1;
        } else {
            out += html[i++];
        }
    }
    return out;
}

} // namespace tintwell::test
