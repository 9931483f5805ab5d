// A long scrolled list that builds only the cells in view: the studios' item
// grids, the book's suit cards, the wish lists.
//
//   auto& list = panel->FindComponentChecked<engine::RecyclingList>("BG/Scroll View");
//   list.SetCellTemplate(loader.LoadPrefab("Prefabs/Dress/DressItem"));  // or "cellTemplate" in the template
//   list.SetBinder([this](engine::GameObject& cell, int row) { ShowItem(cell, items_[row]); });
//   list.onCellClicked.AddListener([this](int row) { Pick(items_[row]); });
//   list.SetCount(static_cast<int>(items_.size()));
//
// A RecyclingList sits on the object of a ScrollRect and fills the scroll
// rect's content with copies of one cell template. Only the rows in view and
// `margin` lines before and after them exist; as the list scrolls, a cell that
// leaves the window is moved to a row that enters it and bound again. Short
// lists that never scroll far keep using a plain ScrollRect with a layout group.
//
// Index
//   settings            axis, cellSize, spacing, padding, lanes, margin, childAlignment, cellTemplatePath
//   SetCellTemplate     the template every cell copies
//   SetBinder           bind(cell, row): show row `row` in `cell`
//   SetCellCreated      created(cell): once per new cell (listeners on its own buttons go here)
//   SetCount            number of rows; grow and shrink keep the scroll position
//   RefreshCells/RefreshCell   rebind built cells after the data changed in place
//   CellAt/RowOf/ForEachCell   the live cell of a row and back
//   ScrollToRow         jump so a row shows
//   CellRect            where a row's cell sits in the content
//
// Rules
// - Geometry: every cell is cellSize (zero: the template's own size). A
//   vertical list fills each line left to right with `lanes` cells and stacks
//   lines top to bottom; a horizontal list fills each line top to bottom and
//   stacks lines left to right. lanes 0 = as many as fit across the content.
//   padding and spacing work as in GridLayoutGroup; childAlignment places the
//   block of lanes across the free width (height). The list sets the
//   content's size along the scroll axis; the content must be pinned to the
//   viewport's top edge (vertical) or left edge (horizontal) and carry no
//   layout group or size fitter. Cells get anchors (0, 1) and their size set.
// - Binding: bind runs whenever a cell starts showing a row, and for every
//   built cell after SetCount and RefreshCells. It must set every part of
//   the cell that differs between rows: a reused cell still shows its last
//   row. Cells are named "<template name>[<row>]" after the row they show.
// - Listeners: add them once per cell in `created` (or use onCellClicked for
//   a Button on the cell's root) and read the row when they fire with
//   RowOf(cell); listeners added in bind would pile up on reused cells.
// - Live cells: CellAt(row) is the cell showing a row now, or null when the
//   row is not built; ask again instead of keeping the pointer, since the
//   cell shows another row after the next scroll.
// - Count changes keep the rows in view where they are; when the list got
//   shorter than the part scrolled past, it is scrolled back to its end at
//   once (no spring; under a finger it springs back on release), and every
//   built cell is bound again.
// - The window follows the content every frame (Update) and at once when the
//   scroll rect moves it, so a fling never shows a row before it is bound.
// - Cells that leave the window are kept (inactive) and reused.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/components.h"
#include "engine/core/layout.h"
#include "engine/core/object.h"

namespace engine {

class RecyclingList final : public ComponentT<RecyclingList> {
 public:
  enum class Axis { Vertical, Horizontal };  // the direction the list scrolls

  using Binder = std::function<void(GameObject& cell, int row)>;
  using CellCreated = std::function<void(GameObject& cell)>;

  RecyclingList() = default;
  // A copy has the settings, no cells and no callbacks.
  RecyclingList(const RecyclingList& o);

  Axis axis = Axis::Vertical;
  Vector2 cellSize;  // zero: the cell template's own size
  Vector2 spacing;
  RectOffset padding;
  int lanes = 1;   // cells per line; 0 = as many as fit
  int margin = 1;  // lines built beyond each edge of the view
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  // Resource path of the cell template, loaded on first use when SetCellTemplate was not called.
  std::string cellTemplatePath;

  // Clicks on a Button at a cell's root, with the row the cell showed.
  Event<int> onCellClicked;

  // The template each cell copies (kept weakly: a template dropped from the
  // cache builds no more cells). Changing it rebuilds every cell.
  void SetCellTemplate(const GameObject* tmpl);
  void SetBinder(Binder bind);
  // Runs once for every new cell, before its first bind.
  void SetCellCreated(CellCreated created);

  int count() const { return count_; }
  // Sets the number of rows (negative counts as 0) and binds every built cell again.
  void SetCount(int count);
  // Binds every built cell again (the data changed in place).
  void RefreshCells();
  // Binds the cell of one row again, if it is built.
  void RefreshCell(int row);

  // The cell showing `row` now; null when the row is not built.
  GameObject* CellAt(int row) const;
  // The row shown by the cell that is `obj` or contains it; -1 when none.
  int RowOf(const GameObject& obj) const;
  // f(cell, row) for every built cell, in no particular order. Do not change the count from f.
  template <class F>
  void ForEachCell(F&& f) const {
    for (const Cell& c : cells_)
      if (GameObject* o = c.object.get()) f(*o, c.row);
  }
  int builtCount() const { return static_cast<int>(cells_.size()); }

  // Scrolls so `row` shows: at the top (left) edge of the view for 0, centred
  // for 0.5, at the bottom (right) edge for 1; within the scroll range. Stops
  // any fling.
  void ScrollToRow(int row, float viewFraction = 0);
  // Rectangle of a row's cell in the content's space (x right, y up, from the content's pivot).
  Rect CellRect(int row) const;
  // Cells per line and number of lines for the current count and content size.
  int LaneCount() const;
  int LineCount() const;

  // Brings the built cells in line with the view now (Update does this every frame).
  void Rebuild() { Sync(false); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override { Sync(false); }

 private:
  struct Cell {
    Weak<GameObject> object;
    int row = -1;
  };

  // What the cells' places depend on; a change places every built cell again.
  struct Geometry {
    Vector2 content, cell, spacing;
    RectOffset padding;
    int lanes = 0, count = -1;
    Axis axis = Axis::Vertical;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool operator==(const Geometry&) const = default;
  };

  ScrollRect* Scroll() const;
  bool CellsAlive() const;
  RectTransform* Content() const;
  const GameObject* Template();
  Vector2 CellSizeNow() const;
  // Rows in the window: [first, last], empty when last < first.
  void WindowRows(int& first, int& last) const;
  void Sync(bool rebindAll);
  GameObject* TakeCell();
  void Place(GameObject& cell, int row) const;
  void Bind(Cell& cell);
  void ClearCells();

  Weak<ScrollRect> scroll_;
  Weak<const GameObject> template_;
  bool templateGiven_ = false;
  std::string cellName_;  // the template root's name, kept for cells made before it went
  Binder bind_;
  CellCreated created_;
  int count_ = 0;
  std::vector<Cell> cells_;               // built, active, each on its own row
  std::vector<Weak<GameObject>> pool_;    // inactive, ready for reuse
  Event<Vector2>::Id scrollListener_ = 0;
  bool syncing_ = false;
  bool syncAgain_ = false;
  bool rebindPending_ = false;
  Geometry lastGeometry_;
  int shownFirst_ = 0, shownLast_ = -1;  // the window of the last pass
};

}  // namespace engine
