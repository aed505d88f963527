// A car as its file in assets/cars describes it; docs/cars.md explains the format. Lengths are in
// metres from the ground under the middle of the wheelbase, with +z ahead. Only the right half is
// described.
#pragma once

#include "Content/Cars/Panels.h"
#include "Content/Cars/Spline.h"
#include "Content/Cars/Stencil.h"
#include "Vehicle/Handling.h"

struct AxleDesign {
    float z;
    float wheelX; // of the wheel's middle
    float wheelRadius;
    float wheelWidth;
    float archRadius;
    float flare; // how far the wing swells around the arch
};

// The nose or the tail.
struct EndDesign {
    float z;
    float sweep;    // how far the corners lie behind the middle
    Spline setback; // over the height, 0..1
};

struct BodyDesign {
    EndDesign nose, tail;
    // Along z.
    Spline halfWidth, bottom, centre, shoulder;
    Spline flank; // the share of the width, over the height
    float edgeRadius;
};

// The windscreen or the rear window.
struct ScreenDesign {
    float baseZ, roofZ;
    float sweep;
    float pillar; // its width beside the glass
};

struct CabinDesign {
    ScreenDesign front, rear;
    float baseHalfWidth, roofHalfWidth;
    Spline roof; // along z
    // Where each side window starts and ends, from 0 at the back of the cabin to 1 at the front.
    std::vector<Vec2> windows;
    bool glazed;
    float seatZ;
};

// A hollow sunk into the body.
struct WellDesign {
    Outline outline; // from the top
    float floor;
};

// A lamp, grille, stripe or seam, laid over the paint.
struct MarkDesign {
    View view;
    Outline outline;
    std::optional<float> from; // see Stencil; by default a fitting depth for the view
    Style style;
    std::optional<Style> rim;
    int layer;   // higher ones cover lower ones
    float raise; // its thickness, when it stands out
    bool fine;   // left out of the far version
};

// A rounded box: a roof rack, an air intake, a roll bar.
struct BlockDesign {
    Vec3 center, size, euler;
    Style style;
};

struct CarDesign {
    std::string name;
    int price;
    Color paint;
    Color rimPaint;
    int wheel;         // in the wheel catalogue
    Handling handling; // its sizes are those of the shape
    // Carried to the other devices by timestamped states, replayed a moment behind, rather than by
    // its driver's inputs and the changes of its pose.
    bool replayed = false;

    AxleDesign frontAxle, rearAxle;
    BodyDesign body;
    CabinDesign cabin;
    std::vector<WellDesign> wells;
    std::vector<MarkDesign> marks;
    std::vector<BlockDesign> blocks;
    Style archLips;
    Style stockSpoiler;
    float plateHeight; // of the rear number plate
    Vec2 spoilerFoot;  // x and z
    // Of the stickers that it is sold with, one on each flank: z and height.
    std::vector<Vec2> stickers;

    // Every car in the catalogue's order. Throws when a file is missing or malformed.
    static std::vector<CarDesign> LoadAll();
};
