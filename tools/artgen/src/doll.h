// The doll: every dress item drawn as a full-size layer on the shared doll
// canvas (content/art/doll.json), plus its overlays ("light" for hair,
// "line" for hand pieces) and animation frames.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "tools/artgen/src/gfx.h"
#include "tools/artgen/src/jobs.h"
#include "tools/artgen/src/tables.h"

namespace artgen {

// How one item looks: taken from its entry in content/art/items.json where
// present, otherwise derived from slot, small type and ID.
struct Look {
  std::string kind, pattern;
  std::vector<Color> colors;  // at least three: main, second, accent
  uint64_t seed = 0;
  std::string Describe() const;  // stable text for the redraw key
};

enum class Layer { Main, Light, Line };

Look ResolveLook(const Content& content, const Style& style, const DressItem& item);
// The kinds the generator knows per slot (the first is the fallback).
const std::vector<std::string>& KindsForSlot(int slot);
bool IsHandItem(const Content& content, const DressItem& item);
bool HasLightOverlay(const DressItem& item);  // hair
bool HasLineOverlay(const Content& content, const DressItem& item);

// Draws one layer of an item in doll-canvas coordinates. frame 0 is the
// item's own picture; frames 1.. are its animation frames.
void DrawDressItem(cairo_t* cr, const Style& style, const Content& content, const DressItem& item, const Look& look,
                   Layer layer, int frame);

// Draws a whole outfit the way the game stacks it: by layerIndex01, hair
// multiplied by the hair colour with its light overlay on top, hand pieces
// with their line overlay in the body colour.
void DrawOutfit(cairo_t* cr, int canvasW, int canvasH, const Style& style, const Content& content,
                const std::vector<int>& itemIds, Color hair, Color skinForHands);

// Doll canvas size.
int DollWidth(const Style& s);
int DollHeight(const Style& s);

}  // namespace artgen
