#include "Font.h"

#include <stdexcept>

namespace tintwell::forms {

TFont::TFont(const std::string& face, int pixelHeight, bool bold, bool italic) {
    LOGFONTA lf{};
    lf.lfHeight = -pixelHeight; // negative: character height, not cell height
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = italic ? TRUE : FALSE;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = DEFAULT_QUALITY;
    face.copy(lf.lfFaceName, sizeof lf.lfFaceName - 1);
    handle_.reset(CreateFontIndirectA(&lf));
    if (!handle_) throw std::runtime_error("Cannot create the font " + face);
}

} // namespace tintwell::forms
