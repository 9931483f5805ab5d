/*
 * Shows a long list inside a ScrollRect with cells only for the rows in or near view. Row
 * positions are computed from the cell size, spacing, padding and lane count, so the content gets
 * its full length without a cell for each row. Sync is the centre: the setters, the scroll
 * listener and OnEnable lead to it, and it sizes the content, asks WindowRows which rows to show,
 * keeps the cells already on those rows and hands the rest to entering rows. Cells left over wait
 * inactive in a pool. The binder fills a cell whenever it gets a row, so a cell must not be tied
 * to one row.
 */
#include "engine/core/recycling_list.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/log.h"
#include "engine/core/layout.h"
#include "engine/core/template.h"

namespace engine {
namespace {

// Axis 0 is x and 1 is y; below, m stands for the scroll axis and c for the one across it.
float Along(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// Undoes the syncing flag even when a binder throws.
struct SyncGuard {
  bool& flag;
  // Runs on each of Sync's early returns as well.
  ~SyncGuard() { flag = false; }
};

}  // namespace

// Copies the settings and the template, but not the count, binder, created callback, cells or
// pool, so two lists do not share cells and a copy needs its own binder and count.
RecyclingList::RecyclingList(const RecyclingList& o)
    : ComponentT<RecyclingList>(o),
      axis(o.axis),
      cellSize(o.cellSize),
      spacing(o.spacing),
      padding(o.padding),
      lanes(o.lanes),
      margin(o.margin),
      childAlignment(o.childAlignment),
      cellTemplatePath(o.cellTemplatePath),
      template_(o.template_),
      templateGiven_(o.templateGiven_),
      cellName_(o.cellName_) {}

void RecyclingList::SetCellTemplate(const GameObject* tmpl) {
  // The same template, still alive, keeps the existing cells; the liveness test stops a dead
  // template from matching by address alone.
  if (templateGiven_ && template_.unchecked() == tmpl && template_) return;
  ClearCells();
  template_ = tmpl;
  templateGiven_ = tmpl != nullptr;
  cellName_ = tmpl ? tmpl->name() : std::string();
  Sync(true);
}

void RecyclingList::SetBinder(Binder bind) {
  bind_ = std::move(bind);
  Sync(true);
}

// Reaches only cells instantiated from now on; cells already shown or pooled do not get the call,
// so set it before the first cells are made.
void RecyclingList::SetCellCreated(CellCreated created) { created_ = std::move(created); }

void RecyclingList::SetCount(int count) {
  count_ = std::max(0, count);
  if (RectTransform* content = Content()) {
    // Size the content first, so a list that got shorter than the part
    // scrolled past goes back to its end before any cell is bound.
    const int m = axis == Axis::Vertical ? 1 : 0;
    content->SetSizeWithCurrentAnchors(m, Along(CellRect(-1).size(), m));
    // Under a finger the rubber band takes care of it, and the release springs back.
    if (ScrollRect* s = Scroll(); s && !s->isDragging()) s->SnapInside();
  }
  Sync(true);
}

void RecyclingList::RefreshCells() { Sync(true); }

// A row outside the window has no cell and is skipped; it gets bound when it scrolls in.
void RecyclingList::RefreshCell(int row) {
  for (Cell& c : cells_)
    if (c.row == row && c.object) Bind(c);
}

GameObject* RecyclingList::CellAt(int row) const {
  for (const Cell& c : cells_)
    if (c.row == row) return c.object.get();
  return nullptr;
}

// Walks up from the object, so a label or icon deep inside a cell finds the cell's row. Pooled
// cells are not searched and give -1.
int RecyclingList::RowOf(const GameObject& obj) const {
  for (const GameObject* o = &obj; o; o = o->parent())
    for (const Cell& c : cells_)
      if (c.object.get() == o) return c.row;
  return -1;
}

// The lookup serves calls that come before Awake or OnEnable has filled the cached handle.
ScrollRect* RecyclingList::Scroll() const {
  if (ScrollRect* s = scroll_.get()) return s;
  return gameObject() ? GetComponent<ScrollRect>() : nullptr;
}

RectTransform* RecyclingList::Content() const {
  ScrollRect* s = Scroll();
  return s ? s->content.get() : nullptr;
}

const GameObject* RecyclingList::Template() {
  if (const GameObject* t = template_.get()) return t;
  // A template that was given and has since died yields null instead of falling back to the path.
  // A failed load leaves templateGiven_ false, so a later Sync tries again.
  if (templateGiven_ || cellTemplatePath.empty()) return nullptr;
  const GameObject* t = Templates::Load(cellTemplatePath);
  template_ = t;
  templateGiven_ = t != nullptr;
  if (t) cellName_ = t->name();
  return t;
}

// Each axis is decided on its own: cellSize {0, 80} with a 200 x 60 template gives 200 x 80. The
// template is only read here, not loaded.
Vector2 RecyclingList::CellSizeNow() const {
  if (cellSize.x > 0 && cellSize.y > 0) return cellSize;
  const GameObject* t = template_.get();
  const Vector2 own = t ? t->rect().sizeDelta() : Vector2{100, 100};
  return {cellSize.x > 0 ? cellSize.x : own.x, cellSize.y > 0 ? cellSize.y : own.y};
}

int RecyclingList::LaneCount() const {
  if (lanes > 0) return lanes;
  RectTransform* content = Content();
  if (!content) return 1;
  const int c = axis == Axis::Vertical ? 0 : 1;
  const Vector2 cell = CellSizeNow();
  const float across = Along(content->size(), c) -
                       (c == 0 ? padding.left + padding.right : padding.top + padding.bottom);
  const float pitch = Along(cell, c) + Along(spacing, c);
  if (pitch <= 0) return 1;
  // n lanes need n cells but only n - 1 gaps, so one gap is added before dividing: 320 across with
  // cells of 100 and gaps of 10 gives 330 / 110 = 3. The small slack keeps an exact fit from
  // rounding down to one lane fewer.
  return std::max(1, static_cast<int>(std::floor((across + Along(spacing, c) + 0.001f) / pitch)));
}

int RecyclingList::LineCount() const {
  const int n = LaneCount();
  // Rounds up, so a partly filled line counts: 10 rows in 3 lanes give 12 / 3 = 4 lines.
  return count_ == 0 ? 0 : (count_ + n - 1) / n;
}

// The result is in the content's own space, where y grows upwards.
Rect RecyclingList::CellRect(int row) const {
  // row -1 gives the whole block of cells with padding (the content's size).
  const bool vertical = axis == Axis::Vertical;
  const int m = vertical ? 1 : 0, c = 1 - m;
  const Vector2 cell = CellSizeNow();
  const int laneCount = LaneCount();
  const float padMainStart = vertical ? padding.top : padding.left;
  const float padMainEnd = vertical ? padding.bottom : padding.right;
  const float padCrossStart = vertical ? padding.left : padding.top;
  const float padCrossEnd = vertical ? padding.right : padding.bottom;
  RectTransform* content = Content();
  const Rect r = content ? content->rect() : Rect{};
  if (row < 0) {
    const int lines = LineCount();
    const float length = padMainStart + padMainEnd + static_cast<float>(lines) * Along(cell, m) +
                         static_cast<float>(std::max(0, lines - 1)) * Along(spacing, m);
    return vertical ? Rect{r.x, r.yMax() - length, r.width, length} : Rect{r.x, r.y, length, r.height};
  }
  const int line = row / laneCount, lane = row % laneCount;
  // The block of lanes is aligned across the free space like a grid's children.
  const float block = static_cast<float>(laneCount) * Along(cell, c) +
                      static_cast<float>(laneCount - 1) * Along(spacing, c);
  const float free = Along(r.size(), c) - padCrossStart - padCrossEnd - block;
  const Vector2 af = AnchorFraction(childAlignment);
  // The cross distance of a horizontal list runs down from the top, so the vertical fraction is
  // flipped.
  const float align = vertical ? af.x : 1 - af.y;
  const float main = padMainStart + static_cast<float>(line) * (Along(cell, m) + Along(spacing, m));
  const float cross = padCrossStart + free * align + static_cast<float>(lane) * (Along(cell, c) + Along(spacing, c));
  // Distances right of and below the content's upper-left corner.
  const float right = vertical ? cross : main, down = vertical ? main : cross;
  // A Rect starts at its lower edge, while down reaches the cell's upper edge, hence the extra
  // cell.y.
  return {r.x + right, r.yMax() - down - cell.y, cell.x, cell.y};
}

// Gives the inclusive range of rows that need cells, margin lines included. Every early return
// leaves 0..-1, an empty window.
void RecyclingList::WindowRows(int& first, int& last) const {
  first = 0;
  last = -1;
  RectTransform* content = Content();
  ScrollRect* s = Scroll();
  if (!content || !s || count_ == 0) return;
  RectTransform* view = s->viewport.get();
  if (!view) view = &s->transform();
  // The view's corners in the content's space.
  Vector3 corners[4];
  view->GetWorldCorners(corners);
  const Matrix4x4 toContent = content->worldToLocalMatrix();
  Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  // Takes the extremes of all four corners, so the range holds even if the view is turned or
  // flipped against the content.
  for (const Vector3& w : corners) {
    const Vector3 p = toContent.MultiplyPoint(w);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  const bool vertical = axis == Axis::Vertical;
  const Rect r = content->rect();
  // Distances along the scroll axis from the content's start edge.
  const float from = vertical ? r.yMax() - hi.y : lo.x - r.x;
  const float to = vertical ? r.yMax() - lo.y : hi.x - r.x;
  const float start = vertical ? padding.top : padding.left;
  const int m = vertical ? 1 : 0;
  const float pitch = Along(CellSizeNow(), m) + Along(spacing, m);
  const int lines = LineCount();
  if (pitch <= 0 || !std::isfinite(from) || !std::isfinite(to)) return;
  // Line k covers [start + k * pitch, start + k * pitch + cell) along the axis.
  const float cell = Along(CellSizeNow(), m);
  const float lineFrom = std::floor((from - start - cell) / pitch) + 1 - static_cast<float>(margin);
  const float lineTo = std::ceil((to - start) / pitch) - 1 + static_cast<float>(margin);
  // A view wholly before or past the lines must stop here, or the clamping below would show the
  // first or last line anyway.
  if (lineTo < 0 || lineFrom > static_cast<float>(lines - 1)) return;
  const int l0 = static_cast<int>(std::max(0.0f, lineFrom));
  const int l1 = static_cast<int>(std::min(static_cast<float>(lines - 1), lineTo));
  const int laneCount = LaneCount();
  first = l0 * laneCount;
  // The last line may be partly filled, so the end is cut to the last row.
  last = std::min(count_ - 1, (l1 + 1) * laneCount - 1);
}

void RecyclingList::Sync(bool rebindAll) {
  if (syncing_) {
    // A binder changed the list; finish this pass, then run again.
    syncAgain_ = true;
    // A plain sync request must not cancel a rebind that is already waiting.
    rebindPending_ = rebindPending_ || rebindAll;
    return;
  }
  if (!gameObject() || IsDestroyed()) return;
  syncing_ = true;
  SyncGuard guard{syncing_};
  rebindPending_ = rebindPending_ || rebindAll;
  // The limit stops a binder that changes the list at each bind from looping forever. A rebind
  // still pending after the last pass is picked up by the next Sync.
  for (int pass = 0; pass < 4; ++pass) {
    syncAgain_ = false;
    const bool rebind = rebindPending_;
    rebindPending_ = false;

    RectTransform* content = Content();
    // Comes before the sizes are computed, since CellSizeNow may need the template's own size.
    Template();  // a path given in the template loads on first use
    if (!content) return;
    const int m = axis == Axis::Vertical ? 1 : 0;
    content->SetSizeWithCurrentAnchors(m, Along(CellRect(-1).size(), m));

    int first = 0, last = -1;
    WindowRows(first, last);
    // Nothing moved, resized or changed: nothing to do (the common frame).
    const Geometry geometry{content->rect().size(), CellSizeNow(), spacing, padding, LaneCount(),
                            count_, axis, childAlignment};
    const bool moved = !(geometry == lastGeometry_);
    if (!rebind && !moved && first == shownFirst_ && last == shownLast_ && CellsAlive()) return;
    lastGeometry_ = geometry;
    shownFirst_ = first;
    shownLast_ = last;
    // Cells that keep their row stay; the others are free for the rows that enter.
    std::vector<Weak<GameObject>> free;
    std::vector<char> covered(static_cast<size_t>(std::max(0, last - first + 1)), 0);
    size_t kept = 0;
    for (Cell& c : cells_) {
      if (!c.object) continue;
      // A second cell on the same row fails the covered test and is freed.
      if (c.row >= first && c.row <= last && !covered[static_cast<size_t>(c.row - first)]) {
        covered[static_cast<size_t>(c.row - first)] = 1;
        // Compacts in place; kept never passes the cell being read, so no unread cell is
        // overwritten.
        cells_[kept++] = c;
      } else {
        free.push_back(c.object);
      }
    }
    cells_.resize(kept);
    // Plain scrolling moves the content with its cells, so kept cells need a new place only when
    // the geometry changed.
    if (rebind || moved) {
      for (size_t i = 0; i < cells_.size() && !syncAgain_; ++i) {
        Place(*cells_[i].object.get(), cells_[i].row);
        if (rebind) Bind(cells_[i]);
      }
    }
    // A binder that changed the list stops this pass; the next one starts over.
    for (int row = first; row <= last && !syncAgain_; ++row) {
      if (covered[static_cast<size_t>(row - first)]) continue;
      GameObject* cell = nullptr;
      // Cells that just left the window are still active and are used before the pool; dead ones
      // are dropped.
      while (!free.empty() && !cell) {
        cell = free.back().get();
        free.pop_back();
      }
      if (!cell) cell = TakeCell();
      if (!cell) break;
      // Listed before binding, so CellAt and RowOf already know the cell inside the binder.
      cells_.push_back({cell, row});
      Place(*cell, row);
      Bind(cells_.back());
    }
    // Also runs after a stopped pass, whose unused cells the next pass can then draw from the
    // pool.
    for (Weak<GameObject>& w : free) {
      if (GameObject* o = w.get()) {
        o->SetActive(false);
        pool_.push_back(o);
      }
    }
    if (!syncAgain_) return;
  }
}

// Catches cells destroyed from outside, which comparing the window and geometry would miss.
bool RecyclingList::CellsAlive() const {
  for (const Cell& c : cells_)
    if (!c.object) return false;
  return true;
}

GameObject* RecyclingList::TakeCell() {
  while (!pool_.empty()) {
    GameObject* o = pool_.back().get();
    pool_.pop_back();
    if (!o) continue;
    o->SetActive(true);
    return o;
  }
  RectTransform* content = Content();
  const GameObject* tmpl = template_.get();
  if (!content || !tmpl) return nullptr;
  GameObject* cell = Instantiate(*tmpl, content->gameObject());
  if (Button* b = cell->GetComponent<Button>()) {
    // Added once per cell object, so the row is looked up at the click, as the cell may have
    // changed rows since. The weak handles keep the listener from holding or using a dead list or
    // cell.
    b->onClick.AddListener([self = Weak<RecyclingList>(this), w = Weak<GameObject>(cell)] {
      RecyclingList* list = self.get();
      GameObject* o = w.get();
      if (!list || !o) return;
      const int row = list->RowOf(*o);
      if (row >= 0) list->onCellClicked.Invoke(row);
    });
  }
  if (created_) created_(*cell);
  return cell;
}

// Needs a content, which Sync checks before calling.
void RecyclingList::Place(GameObject& cell, int row) const {
  const Rect at = CellRect(row);
  RectTransform& rt = cell.rect();
  rt.SetAnchorMin({0, 1});
  rt.SetAnchorMax({0, 1});
  rt.SetSizeDelta(at.size());
  // With both anchors at the content's upper-left corner, the anchored
  // position is the pivot's offset from that corner.
  const Rect content = Content()->rect();
  const Vector2 pv = rt.pivot();
  // For a 100 x 100 cell with a centred pivot, 110 right of and 220 below the corner, this gives x
  // = 110 + 50 = 160 and y = -320 + 50 = -270.
  rt.SetAnchoredPosition({at.x - content.x + pv.x * at.width, at.y - content.yMax() + pv.y * at.height});
}

void RecyclingList::Bind(Cell& c) {
  GameObject* o = c.object.get();
  if (!o) return;
  o->SetName(cellName_ + "[" + std::to_string(c.row) + "]");
  if (bind_) bind_(*o, c.row);
}

void RecyclingList::ClearCells() {
  for (Cell& c : cells_) Destroy(c.object.get());
  // Pooled cells go too, since they were made from the old template.
  for (Weak<GameObject>& w : pool_) Destroy(w.get());
  cells_.clear();
  pool_.clear();
  shownFirst_ = 0;
  shownLast_ = -1;
}

// A viewFraction of 0 puts the row at the start of the view, 0.5 in its middle and 1 at its end.
// The row is clamped to the list.
void RecyclingList::ScrollToRow(int row, float viewFraction) {
  Sync(false);
  ScrollRect* s = Scroll();
  RectTransform* content = Content();
  if (!s || !content || count_ == 0) return;
  row = std::clamp(row, 0, count_ - 1);
  RectTransform* view = s->viewport.get();
  if (!view) view = &s->transform();
  // Lengths in the content's units (the view may be scaled against it).
  Vector3 corners[4];
  view->GetWorldCorners(corners);
  const Vector3 a = content->InverseTransformPoint(corners[0]);
  const Vector3 b = content->InverseTransformPoint(corners[2]);
  const bool vertical = axis == Axis::Vertical;
  const float viewLength = vertical ? std::abs(b.y - a.y) : std::abs(b.x - a.x);
  const Rect all = content->rect();
  const Rect cell = CellRect(row);
  const float contentLength = vertical ? all.height : all.width;
  const float hidden = contentLength - viewLength;
  s->StopMovement();
  // The whole content fits, so there is nowhere to scroll and no hidden length to divide by.
  if (hidden <= 0) return;
  const float offset = vertical ? all.yMax() - cell.yMax() : cell.x - all.x;
  const float cellLength = vertical ? cell.height : cell.width;
  // With a content of 1000, a view of 400 and a cell of 100 at offset 500, fraction 0.5 gives 500
  // - 0.5 * 300 = 350, and n = 350 / 600, about 0.58.
  const float target = offset - Clamp01(viewFraction) * (viewLength - cellLength);
  const float n = Clamp01(target / hidden);
  Vector2 pos = s->normalizedPosition();
  // The vertical position counts up from the bottom, while n counts from the top.
  if (vertical) pos.y = 1 - n;
  else pos.x = n;
  s->SetNormalizedPosition(pos);
  Sync(false);
}

void RecyclingList::Awake() { scroll_ = GetComponent<ScrollRect>(); }

void RecyclingList::OnEnable() {
  scroll_ = GetComponent<ScrollRect>();
  ScrollRect* s = scroll_.get();
  if (!s) {
    Log::Error("RecyclingList on '{}' needs a ScrollRect on the same object", gameObject()->Path());
    return;
  }
  scrollListener_ = s->onValueChanged.AddListener([self = Weak<RecyclingList>(this)](Vector2) {
    if (RecyclingList* list = self.get()) list->Sync(false);
  });
  if (RectTransform* content = s->content.get()) {
    const GameObject& o = *content->gameObject();
    if (o.GetComponent<LayoutGroup>() || o.GetComponent<ContentSizeFitter>())
      Log::Warn("RecyclingList on '{}': its content '{}' has a layout group or size fitter, which fights the list "
                "over the cells' places; remove it",
                gameObject()->Path(), o.name());
  }
  // Catches up with scrolling that happened while the listener was off.
  Sync(false);
}

void RecyclingList::OnDisable() {
  // Uses the stored handle rather than a new lookup, because the listener id belongs to the
  // ScrollRect it was added to.
  if (ScrollRect* s = scroll_.get()) s->onValueChanged.RemoveListener(scrollListener_);
  scrollListener_ = 0;
}

}  // namespace engine
