#include "graph/toolbar_icons.h"

#include <cstddef>

#include "data/curve_store.h"

namespace tessel {

namespace {

// In button order: load, save, print, fit information, colour, symbol, font,
// grid, X axis, Y axis, delete graph, help.
const std::array<IconArt, 12> kIcons{{
    // load
    {{
        "..................",
        "............kkk...",
        "...........k...k.k",
        "...............kk.",
        "..kkkkk.......kkk.",
        ".kyyyyyk..........",
        ".kywywywkkkkkkk...",
        ".kwywywywywywyk...",
        ".kywywywywywywk...",
        ".kwywkkkkkkkkkkkkk",
        ".kywkYYYYYYYYYYYk.",
        ".kwkYYYYYYYYYYYk..",
        ".kykYYYYYYYYYYYk..",
        ".kkYYYYYYYYYYYk...",
        ".kkYYYYYYYYYYYk...",
        ".kkkkkkkkkkkkk....",
        "..................",
        "..................",
    }},
    // save
    {{
        "..................",
        ".kkkkkkkkkkkkkkk..",
        ".kBkwwwwwwwwwkBk..",
        ".kBkwwwwwwwwwkBk..",
        ".kBkwkkkkkkwwkBk..",
        ".kBkwwwwwwwwwkBk..",
        ".kBkwkkkkkwwwkBk..",
        ".kBkwwwwwwwwwkBk..",
        ".kBBkkkkkkkkkBBk..",
        ".kBBBBBBBBBBBBBk..",
        ".kBBBkkkkkkkkBBk..",
        ".kBBBklllkllkBBk..",
        ".kBBBklllkllkBBk..",
        ".kBBBklllkllkBBk..",
        ".kBBBklllkllkBBk..",
        "..kkkkkkkkkkkkkk..",
        "..................",
        "..................",
    }},
    // print
    {{
        "..................",
        "....kkkkkkkkkk....",
        "....kwwwwwwwwk....",
        "....kwkkkkkkwk....",
        "....kwwwwwwwwk....",
        "....kwkkkkwwwk....",
        "..kkkkkkkkkkkkkk..",
        ".kwwwwwwwwwwwwwlk.",
        ".kwllllllllllllgk.",
        ".kwllllllllnnllgk.",
        ".kwllllllllllllgk.",
        ".kggggggggggggggk.",
        ".kkkkkkkkkkkkkkkk.",
        "..kwwwwwwwwwwwwk..",
        "..kwkkkkkkkkkkwk..",
        "..kwwwwwwwwwwwwk..",
        "..kkkkkkkkkkkkkk..",
        "..................",
    }},
    // fitinfo
    {{
        "..................",
        ".k................",
        ".k..............r.",
        ".k.............r..",
        ".k........kk..r...",
        ".k........kk.r....",
        ".k...........r....",
        ".k.....kk...r.....",
        ".k.....kk..r......",
        ".k........r.......",
        ".k.......r........",
        ".k..kk..r.........",
        ".k..kkrr..........",
        ".k..rr............",
        ".krr..............",
        ".kkkkkkkkkkkkkkkk.",
        "..................",
        "..................",
    }},
    // colour
    {{
        "..................",
        "..................",
        "..kkkkkk..kkkkkk..",
        "..krrrrk..knnnnk..",
        "..krrrrk..knnnnk..",
        "..krrrrk..knnnnk..",
        "..krrrrk..knnnnk..",
        "..kkkkkk..kkkkkk..",
        "..................",
        "..kkkkkk..kkkkkk..",
        "..kbbbbk..kyyyyk..",
        "..kbbbbk..kyyyyk..",
        "..kbbbbk..kyyyyk..",
        "..kbbbbk..kyyyyk..",
        "..kkkkkk..kkkkkk..",
        "..................",
        "..................",
        "..................",
    }},
    // symbol
    {{
        "..................",
        "..................",
        "..BBBBB......B....",
        "..BBBBB.....BBB...",
        "..BBBBB....BBBBB..",
        "..BBBBB...BBBBBBB.",
        "..BBBBB...........",
        "..................",
        "..................",
        "...BBB....B.....B.",
        "..BBBBB....B...B..",
        ".BBBBBBB....B.B...",
        ".BBBBBBB.....B....",
        ".BBBBBBB....B.B...",
        "..BBBBB....B...B..",
        "...BBB....B.....B.",
        "..................",
        "..................",
    }},
    // font
    {{
        "..................",
        "........kk........",
        "........kk........",
        ".......kkkk.......",
        ".......k.kk.......",
        "......kk.kkk......",
        "......k...kk......",
        ".....kk...kkk.....",
        ".....k.....kk.....",
        "....kkkkkkkkkk....",
        "....k.......kk....",
        "...kk.......kkk...",
        "...k.........kk...",
        "..kk.........kkk..",
        ".kkkk.......kkkkk.",
        "..................",
        "..................",
        "..................",
    }},
    // grid
    {{
        "..................",
        ".kkkkkkkkkkkkkkkk.",
        ".kwwwgwwwgwwwgwwk.",
        ".kwwwgwwwgwwwgwwk.",
        ".kwwwgwwwgwwwgwwk.",
        ".kggggggggggggggk.",
        ".kwwwgwwwgwwwgwwk.",
        ".kwwwgwwwgwwwgwwk.",
        ".kwwwgwwwgwwwgwwk.",
        ".kggggggggggggggk.",
        ".kwwwgwwwgwwwgwwk.",
        ".kwwwgwwwgwwwgwwk.",
        ".kwwwgwwwgwwwgwwk.",
        ".kggggggggggggggk.",
        ".kwwwgwwwgwwwgwwk.",
        ".kwwwgwwwgwwwgwwk.",
        ".kkkkkkkkkkkkkkkk.",
        "..................",
    }},
    // xaxis
    {{
        "..................",
        "..................",
        "..................",
        "...........k...k..",
        "............k.k...",
        ".............k....",
        "............k.k...",
        "...........k...k..",
        "..................",
        "..................",
        "...............k..",
        "...............kk.",
        ".kkkkkkkkkkkkkkkkk",
        ".k...k...k...k.kk.",
        ".k...k...k...k.k..",
        "..................",
        "..................",
        "..................",
    }},
    // yaxis
    {{
        "..k...............",
        ".kkk..............",
        "kkkkk.............",
        "..k.......k...k...",
        "kkk........k.k....",
        "..k.........k.....",
        "..k.........k.....",
        "..k........k......",
        "kkk.......k.......",
        "..k...............",
        "..k...............",
        "..k...............",
        "kkk...............",
        "..k...............",
        "..k...............",
        "..k...............",
        "kkk...............",
        "..kkkkkkkkkkkkkk..",
    }},
    // delete
    {{
        "..................",
        ".rr............rr.",
        ".rrr..........rrr.",
        "..rrr........rrr..",
        "...rrr......rrr...",
        "....rrr....rrr....",
        ".....rrr..rrr.....",
        "......rrrrrr......",
        ".......rrrr.......",
        ".......rrrr.......",
        "......rrrrrr......",
        ".....rrr..rrr.....",
        "....rrr....rrr....",
        "...rrr......rrr...",
        "..rrr........rrr..",
        ".rrr..........rrr.",
        ".rr............rr.",
        "..................",
    }},
    // help
    {{
        "..................",
        "......BBBBBB......",
        ".....BBBBBBBB.....",
        "....BBB....BBB....",
        "....BBB....BBB....",
        "...........BBB....",
        "..........BBB.....",
        ".........BBB......",
        "........BBB.......",
        "........BBB.......",
        "........BBB.......",
        "..................",
        "..................",
        "........BBB.......",
        "........BBB.......",
        "........BBB.......",
        "..................",
        "..................",
    }},
}};

}  // namespace

const IconArt& toolbar_icon(int index) {
  if (index < 0 || index >= static_cast<int>(kIcons.size())) index = 0;
  return kIcons[static_cast<std::size_t>(index)];
}

bool icon_colour(char code, Colour& colour) {
  switch (code) {
    case 'k': colour = rgb(0, 0, 0); return true;
    case 'w': colour = rgb(255, 255, 255); return true;
    case 'g': colour = rgb(128, 128, 128); return true;
    case 'l': colour = rgb(192, 192, 192); return true;
    case 'r': colour = rgb(255, 0, 0); return true;
    case 'b': colour = rgb(0, 0, 255); return true;
    case 'B': colour = rgb(0, 0, 128); return true;
    case 'y': colour = rgb(255, 255, 0); return true;
    case 'Y': colour = rgb(128, 128, 0); return true;
    case 'n': colour = rgb(0, 255, 0); return true;
    default: return false;
  }
}

}  // namespace tessel
