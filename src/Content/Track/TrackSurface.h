// What the parts of a track are finished in.
#pragma once

enum class TrackSurface {
    Road,    // dark deck with edge lines and a dashed centre line, once across its width
    Deck,    // the same without the lines
    Paint,   // the piece's own colour
    Kerb,    // the same in light and dark bands
    White,   // takes its colour from the vertices
    Hazard,  // yellow and black
    Chequer, // black and white
    Glow,    // unlit; takes its colour from the vertices
};
