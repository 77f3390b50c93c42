#pragma once
// CCaptionPlacement: where a caption goes for it to look centred in height.
// A font's glyphs are as high as its tallest letter with room above for
// accents and below for descenders; centring that whole height leaves the
// capitals (most of what a caption shows) above the middle. The rows the
// capital "H" covers are measured as the font draws it, once per font and
// again only when its frames change: captions ask for them as they draw.

class CFont;

class CCaptionPlacement
{
public:
  // The first row the capitals cover and how many; row 0 and the font's
  // height when "H" draws nothing.
  static int GetCapitalTop(const CFont& font);
  static int GetCapitalHeight(const CFont& font);
  // Where a caption's top (its glyphs' row 0) goes for its capitals to be
  // centred in a box that high; an odd spare row goes below them.
  static int GetCentredTop(const CFont& font, int boxHeight);
};
