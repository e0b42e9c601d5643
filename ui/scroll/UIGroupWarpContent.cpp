/*
 * Runs a scrolling list of collapsible groups, where pooled copies exist just for the headers and
 * items inside the view. Rebuild creates the records once both OnCreate and Init have run, and
 * each scroll event then leads to LayoutNodes, which hides rows that left and shows those that
 * entered. A sum tree over the groups holds extents, reaches and item counts, so finding a group
 * by position or flat index takes logarithmic time. Any change to a group's size or open state has
 * to pass through UpdateGroup before the next layout, since positions are read from the tree.
 */
#include "ui/scroll/UIGroupWarpContent.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/world/SceneObject.h"
#include "resources/pools/GameObjectPool.h"
#include "resources/pools/PoolCtrl.h"
#include "resources/pools/PoolModule.h"

using engine::Vector2;
using Key = std::pair<int32_t, int32_t>;

// --- the record -----------------------------------------------------------------------------------

void UIGroupWarpContent::GroupNode::Toggle(float spacing) {
    // The flag flips even for a record without children, but the height is recomputed just for one
    // that has them. With Height 40, spacing 5 and three children of 30, opening gives 40 + 90 +
    // 15 = 145 and closing gives 40 again.
    IsOpen = !IsOpen;
    if (!hasChildren) return;
    TotalHeight = Height;
    if (IsOpen)
        TotalHeight += static_cast<float>(childSums.back()) + spacing * static_cast<float>(children.size());
}

// --- the tree over the groups -----------------------------------------------------------------------

void UIGroupWarpContent::GroupTree::Resize(size_t groups) {
    // The tree lives in one array: node 1 is the root, node i has children 2i and 2i+1, and the
    // leaf of group g is at leaves_ + g.
    groups_ = groups;
    // When the groups fit in the present leaves, the array stays and the surplus leaves are
    // emptied. Their hugely negative reach keeps them from ever matching a search for groups that
    // reach down to a position.
    if (groups <= leaves_ && leaves_ != 0) {
        for (size_t g = groups; g < leaves_; ++g)
            Set(g, 0, -1e300, 0);
        return;
    }
    // The leaf count is a power of two, so all leaves lie on one level and the descents can stop
    // at i >= leaves_. Five groups get 8 leaves, stored at nodes 8 to 15.
    size_t leaves = 1;
    while (leaves < groups)
        leaves *= 2;
    // The old leaves are copied out before assign wipes the array. Inner nodes are not worth
    // keeping, because their indices mean other ranges once the leaf count changes.
    std::vector<Node> old(nodes_.begin() + static_cast<std::ptrdiff_t>(leaves_), nodes_.end());
    leaves_ = leaves;
    nodes_.assign(2 * leaves, Node{});
    for (size_t g = 0; g < old.size() && g < groups; ++g)
        nodes_[leaves + g] = old[g];
    // Runs from the highest inner node down to the root, so both children are final before their
    // parent is computed.
    for (size_t i = leaves - 1; i >= 1; --i)
        Pull(i);
}

// Extent and count add up, while reach is the furthest point below the node's own start. With a
// left child of extent 100 and reach 80 and a right child of reach 60, the parent's reach is
// max(80, 100 + 60) = 160.
void UIGroupWarpContent::GroupTree::Pull(size_t i) {
    const Node& l = nodes_[2 * i];
    const Node& r = nodes_[2 * i + 1];
    nodes_[i] = {l.extent + r.extent, std::max(l.reach, l.extent + r.reach), l.count + r.count};
}

// Writes one leaf and recomputes its ancestors up to the root. The group must be below leaves_, so
// Resize has to come first when groups are added.
void UIGroupWarpContent::GroupTree::Set(size_t g, double extent, double reach, int64_t count) {
    size_t i = leaves_ + g;
    nodes_[i] = {extent, reach, count};
    for (i /= 2; i >= 1; i /= 2)
        Pull(i);
}

// Sums the extents of the groups before g by climbing from its leaf: whenever the node is a right
// child, all of its left sibling lies before g. With 4 leaves and g = 3, node 7 adds node 6 (group
// 2), then node 3 adds node 2 (groups 0 and 1).
double UIGroupWarpContent::GroupTree::OffsetOf(size_t g) const {
    double sum = 0;
    for (size_t i = leaves_ + g; i > 1; i /= 2)
        if (i % 2 == 1) sum += nodes_[i - 1].extent;
    return sum;
}

int64_t UIGroupWarpContent::GroupTree::CountBefore(size_t g) const {
    int64_t sum = 0;
    for (size_t i = leaves_ + g; i > 1; i /= 2)
        if (i % 2 == 1) sum += nodes_[i - 1].count;
    return sum;
}

// Finds the group holding a flat item index, or -1 past the last item; a negative index gives
// group 0 when there are groups.
int32_t UIGroupWarpContent::GroupTree::GroupOfItem(int64_t flat) const {
    if (groups_ == 0 || flat >= nodes_[1].count) return -1;
    if (flat < 0) return 0;
    size_t i = 1;
    while (i < leaves_) {
        // The strict comparison steps over empty groups. With counts 2, 0, 3 and flat 2, the left
        // half holds 2 items, so the search goes right with flat 0 and ends at group 2.
        if (flat < nodes_[2 * i].count) {
            i = 2 * i;
        } else {
            flat -= nodes_[2 * i].count;
            i = 2 * i + 1;
        }
    }
    return static_cast<int32_t>(i - leaves_);
}

// Returns the first group whose extent, trailing gap included, ends at or below y, or groups_ when
// none does. With three extents of 50 and y = 60 the result is group 1, which ends at 100. The
// descent needs running sums that never fall, so extents must not be negative.
size_t UIGroupWarpContent::GroupTree::FirstEndingAtOrAfter(double y) const {
    if (groups_ == 0 || nodes_[1].extent < y) return groups_;
    size_t i = 1;
    double before = 0;
    while (i < leaves_) {
        if (before + nodes_[2 * i].extent >= y) {
            i = 2 * i;
        } else {
            before += nodes_[2 * i].extent;
            i = 2 * i + 1;
        }
    }
    return std::min(i - leaves_, groups_);
}

// Appends, in ascending order, the groups below limit whose reach gets to y. The output is not
// cleared here; the caller does that.
void UIGroupWarpContent::GroupTree::ReachingDownTo(double y, size_t limit, std::vector<int32_t>& out) const {
    if (groups_ == 0 || limit == 0) return;
    Collect(1, 0, leaves_, 0, y, limit, out);
}

void UIGroupWarpContent::GroupTree::Collect(size_t i, size_t lo, size_t hi, double offset, double y,
                                            size_t limit, std::vector<int32_t>& out) const {
    // One test prunes a whole subtree: its range starts at or past the limit, or even its furthest
    // reach stays above y.
    if (lo >= limit || offset + nodes_[i].reach < y) return;
    if (i >= leaves_) {
        out.push_back(static_cast<int32_t>(lo));
        return;
    }
    const size_t mid = (lo + hi) / 2;
    Collect(2 * i, lo, mid, offset, y, limit, out);
    Collect(2 * i + 1, mid, hi, offset + nodes_[2 * i].extent, y, limit, out);
}

// --- building -----------------------------------------------------------------------------------------

UIGroupWarpContent::UIGroupWarpContent() = default;

// OnCreate and Init may come in either order; each sets its flag and calls Rebuild, which does
// nothing until both are set.
void UIGroupWarpContent::OnCreate() {
    isCreated = true;
    Rebuild();
}

void UIGroupWarpContent::Init(std::vector<int32_t> counts) {
    isInited = true;
    initCounts = std::move(counts);
    Rebuild();
}

// Can run repeatedly. A missing reference or an empty count list returns early and leaves the
// earlier records and rows as they were.
void UIGroupWarpContent::Rebuild() {
    if (!isCreated || !isInited) return;
    engine::ScrollRect* scroll = scrollRect.Get();
    engine::RectTransform* c = content.Get();
    engine::SceneObject* item = goItemPrefab.Get();
    engine::SceneObject* header = goHeaderPrefab.Get();
    if (!scroll || !c || !item || !header) {
        engine::Log::Error(
            "异常:请检测<" + Owner().GetName() +
            ">对象上UIGroupWarpContent对应ScrollRect、Content、GoItemPrefab、GoHeaderPrefab 是否存在值...." +
            lists::TextOf(scroll, "ScrollRect") + " _" + lists::TextOf(c, "RectTransform") + "_" +
            lists::TextOf(item, "SceneObject") + "_" + lists::TextOf(header, "SceneObject"));
        return;
    }
    if (initCounts.empty()) return;
    itemName = item->GetName();
    headerName = header->GetName();
    PoolModule* pools = PoolModule::Find();
    // Each list registers its pools under names of its own: a pool shared by two lists would be
    // destroyed under the other when one of them goes.
    auto pool = [&](engine::SceneObject* prefab, int32_t preload) {
        const std::string& name = prefab->GetName();
        if (auto it = poolDict.find(name); it != poolDict.end()) {
            // Takes back the copies handed out for the previous build, which lets the records be
            // cleared further down without hiding each row first.
            it->second->UnSpawnAll();
            return;
        }
        if (!pools) {
            engine::Log::Error("[UIGroupWarpContent]no PoolModule for " + Owner().GetName());
            return;
        }
        const std::string registered = name + std::to_string(GetInstanceID());
        if (auto made = pools->GetOrCreatePool(registered, prefab, preload, true, &c->Owner(), nullptr)) {
            // The dictionary is keyed by the plain prefab name, used to look up a pool for a row,
            // while poolNames keeps the registered name that OnDestroy needs to destroy it.
            poolDict[name] = made;
            poolNames.push_back(registered);
        }
    };
    pool(item, 4);
    pool(header, 2);
    headerNodes.clear();
    // The shown keys refer to the records just cleared, so they have to go at the same time.
    shown.clear();
    for (size_t g = 0; g < initCounts.size(); ++g) {
        GroupNode h;
        h.isHeader = true;
        h.index = static_cast<int32_t>(g);
        h.Height = h.TotalHeight = headerHeight;
        headerNodes.push_back(std::move(h));
    }
    SetGroupCounts(initCounts);
    // Removing the former subscription first keeps a second Rebuild from running the layout twice
    // per scroll. The callback holds a handle instead of this, so it does nothing once the list is
    // gone.
    scroll->onValueChanged.Remove(scrollKey);
    engine::Handle<UIGroupWarpContent> self(this);
    scrollKey = scroll->onValueChanged.Add([self](Vector2) {
        if (UIGroupWarpContent* list = self.Get()) list->LayoutNodes();
    });
    LayoutNodes();
}

// --- counts -----------------------------------------------------------------------------------------

double UIGroupWarpContent::Extent(const GroupNode& h) const {
    double e = static_cast<double>(h.Height) + heightSpace;
    if (h.IsOpen && h.hasChildren)
        e += h.childSums.back() + static_cast<double>(heightSpace) * static_cast<double>(h.children.size());
    return e;
}

// Copies a group's extent, reach and item count into the tree. The count covers closed groups too,
// so flat indices do not shift when a group opens or closes.
void UIGroupWarpContent::UpdateGroup(int32_t g) {
    const GroupNode& h = headerNodes[static_cast<size_t>(g)];
    tree.Set(static_cast<size_t>(g), Extent(h), h.TotalHeight, static_cast<int64_t>(h.children.size()));
}

// Brings a group to the wanted number of items by adding or removing at its end; a negative number
// counts as 0. Content size and rows are left to the caller.
void UIGroupWarpContent::ResizeGroup(int32_t g, int32_t want) {
    GroupNode& h = headerNodes[static_cast<size_t>(g)];
    h.hasChildren = true;
    want = std::max(want, 0);
    const int64_t before = static_cast<int64_t>(h.children.size());
    while (static_cast<int32_t>(h.children.size()) < want) {
        GroupNode child;
        child.Height = child.TotalHeight = cellHeight;
        // childSums[j] is the summed height of the items before item j, without gaps, so it runs
        // one entry ahead of children and must hold its starting entry before the first item is
        // added.
        h.childSums.push_back(h.childSums.back() + child.Height);
        h.children.push_back(std::move(child));
    }
    bool removed = false;
    while (static_cast<int32_t>(h.children.size()) > want) {
        // The row goes back to its pool before its record is destroyed, as the record holds the
        // link to it. The group is then looked up again, so no reference is kept across the
        // release.
        HideNode(headerNodes[static_cast<size_t>(g)].children.back());
        GroupNode& again = headerNodes[static_cast<size_t>(g)];
        again.children.pop_back();
        again.childSums.pop_back();
        removed = true;
    }
    // Drops the keys of removed items. A header's key has second = -1 and want is at least 0, so
    // the header stays.
    if (removed) std::erase_if(shown, [&](const Key& k) { return k.first == g && k.second >= want; });
    GroupNode& now = headerNodes[static_cast<size_t>(g)];
    // Just the difference is added, so openItems must already include this group's former items if
    // it is open.
    if (now.IsOpen) openItems += static_cast<int64_t>(now.children.size()) - before;
    UpdateGroup(g);
}

// Groups beyond the end of counts get 0 items and surplus counts are ignored. The rows are not
// placed here.
void UIGroupWarpContent::SetGroupCounts(const std::vector<int32_t>& counts) {
    counted = true;
    tree.Resize(headerNodes.size());
    openItems = 0;
    for (size_t g = 0; g < headerNodes.size(); ++g) {
        GroupNode& h = headerNodes[g];
        // openItems restarts from zero, so the existing items go in first and ResizeGroup adds the
        // change: an open group going from 3 to 5 contributes 3 and then 2.
        if (h.IsOpen) openItems += static_cast<int64_t>(h.children.size());
        ResizeGroup(static_cast<int32_t>(g), g < counts.size() ? counts[g] : 0);
    }
    UpdateContentSize();
}

// Assumes uniform header and item heights, and leaves the width alone. Three headers of 40, four
// open items of 30 and a gap of 5 give 120 + 10 + 120 + 20 = 270.
void UIGroupWarpContent::UpdateContentSize() {
    engine::RectTransform* c = content.Get();
    if (!c) return;
    const float h = static_cast<float>(headerNodes.size());
    const float open = static_cast<float>(openItems);
    const float height = headerHeight * h + heightSpace * (h - 1) + cellHeight * open + heightSpace * open;
    c->SetSizeDelta({c->SizeDelta().x, height});
}

// Appends an open group. The tree is resized before ResizeGroup because that writes the new
// group's leaf.
void UIGroupWarpContent::AddHeader(int32_t count) {
    GroupNode h;
    h.isHeader = true;
    h.index = static_cast<int32_t>(headerNodes.size());
    h.Height = h.TotalHeight = headerHeight;
    h.IsOpen = true;
    headerNodes.push_back(std::move(h));
    counted = true;
    tree.Resize(headerNodes.size());
    ResizeGroup(static_cast<int32_t>(headerNodes.size()) - 1, count);
    UpdateContentSize();
    LayoutNodes();
}

void UIGroupWarpContent::AddItem(int32_t group, int32_t count) {
    if (!Valid(group) || count < 1) return;
    ResizeGroup(group, static_cast<int32_t>(headerNodes[static_cast<size_t>(group)].children.size()) + count);
    UpdateContentSize();
    LayoutNodes();
}

// Removes from the end of the group. Asking for more items than it holds changes nothing: 5 from a
// group of 3 is refused, not cut to 3.
void UIGroupWarpContent::DelItem(int32_t group, int32_t count) {
    if (!Valid(group) || count < 1) return;
    const int32_t n = static_cast<int32_t>(headerNodes[static_cast<size_t>(group)].children.size());
    if (n < count) return;
    ResizeGroup(group, n - count);
    UpdateContentSize();
    LayoutNodes();
}

// Updates the flag, the open item total and the tree. Unlike ClickHeader it neither places rows
// nor resizes the content, so several groups can be set before one layout.
void UIGroupWarpContent::SetGroupOpen(int32_t group, bool open) {
    if (!Valid(group)) return;
    GroupNode& h = headerNodes[static_cast<size_t>(group)];
    if (h.IsOpen != open) openItems += (open ? 1 : -1) * static_cast<int64_t>(h.children.size());
    h.IsOpen = open;
    UpdateGroup(group);
}

void UIGroupWarpContent::ClickHeader(int32_t group) {
    if (!Valid(group)) return;
    GroupNode& h = headerNodes[static_cast<size_t>(group)];
    // Must precede Toggle, because the sign comes from the state being left.
    openItems += (h.IsOpen ? -1 : 1) * static_cast<int64_t>(h.children.size());
    h.Toggle(heightSpace);
    UpdateGroup(group);
    // Runs the header's initializers again so that its row can show the new open state;
    // LayoutNodes alone would just move a row that already exists.
    RefreshHeader(group);
    LayoutNodes();
    UpdateContentSize();
}

// --- queries ----------------------------------------------------------------------------------------

int32_t UIGroupWarpContent::GetGroupCount(int32_t group) const {
    return Valid(group) ? static_cast<int32_t>(headerNodes[static_cast<size_t>(group)].children.size()) : -1;
}

// The item's position among all items of all groups, closed ones included. With counts 2 and 3,
// item 1 of group 1 has flat index 3.
int32_t UIGroupWarpContent::FlatIndex(int32_t group, int32_t j) const {
    return static_cast<int32_t>(tree.CountBefore(static_cast<size_t>(group))) + j;
}

int32_t UIGroupWarpContent::GetItemGroupId(int32_t flat) const {
    return counted ? tree.GroupOfItem(flat) : -1;
}

// Inverse of FlatIndex: subtracts the items of the earlier groups, or returns -1 when no group
// holds the index.
int32_t UIGroupWarpContent::GetItemIndexInGroup(int32_t flat) const {
    const int32_t g = GetItemGroupId(flat);
    return g < 0 ? -1 : flat - static_cast<int32_t>(tree.CountBefore(static_cast<size_t>(g)));
}

std::shared_ptr<GameBase::GameObjectPool> UIGroupWarpContent::PoolOf(const std::string& templateName) const {
    auto it = poolDict.find(templateName);
    return it == poolDict.end() ? nullptr : it->second;
}

// --- rows -------------------------------------------------------------------------------------------

const std::string& UIGroupWarpContent::TemplateName(const GroupNode& r) const {
    return r.isHeader ? headerName : itemName;
}

// Resolves a (group, item) key, where a negative item means the header. Null for anything out of
// range, so a key kept across a change of counts can be checked.
UIGroupWarpContent::GroupNode* UIGroupWarpContent::Record(Key key) {
    if (!Valid(key.first)) return nullptr;
    GroupNode& h = headerNodes[static_cast<size_t>(key.first)];
    if (key.second < 0) return &h;
    return key.second < static_cast<int32_t>(h.children.size()) ? &h.children[static_cast<size_t>(key.second)]
                                                                : nullptr;
}

// Runs the native callback and then the script one for a record that has a row. Name, index and
// open state are taken beforehand, so the record is not read again after outside code has run.
void UIGroupWarpContent::CallInitializers(GroupNode& r) {
    GameBase::PoolCtrl* ctrl = r.poolCtrl.Get();
    if (!ctrl) return;
    engine::SceneObject* row = &ctrl->Owner();
    const std::string name = TemplateName(r);
    const int32_t index = r.index;
    const bool open = r.isHeader && r.IsOpen;
    if (onInitializeItem) onInitializeItem(row, name, index, open);
    if (lists::IsSet(onInitializeItemLua))
        lists::CallScript(onInitializeItemLua, initTable,
                          {lists::Arg(row), name, static_cast<double>(index), open});
}

// Takes a copy from the pool if the record has none, then moves it; the initializers run just for
// a newly taken copy. If the pool yields nothing, the record stays without a row.
void UIGroupWarpContent::ShowNode(GroupNode& r, float y) {
    if (!r.poolCtrl) {
        auto it = poolDict.find(TemplateName(r));
        GameBase::PoolCtrl* ctrl = lists::SpawnCell(it == poolDict.end() ? nullptr : it->second, nullptr);
        if (!ctrl) return;
        // Header rows draw above item rows: the sticky header relies on it.
        engine::Transform& t = ctrl->Owner().GetTransform();
        if (r.isHeader)
            t.SetAsLastSibling();
        else
            t.SetAsFirstSibling();
        // Must be set before CallInitializers, which finds the row through this field.
        r.poolCtrl.Reset(ctrl);
        engine::Handle<GameBase::PoolCtrl> held(ctrl);
        CallInitializers(r);
        // An initializer may have destroyed the copy; the handle shows that, and nothing is
        // positioned then.
        if (!held) return;
    }
    if (GameBase::PoolCtrl* ctrl = r.poolCtrl.Get()) {
        engine::Transform& t = ctrl->Owner().GetTransform();
        const engine::Vector3 at = t.LocalPosition();
        // Offsets in the list grow downwards while local y grows upwards, hence the minus sign.
        t.SetLocalPosition({at.x, -y, at.z});
    }
}

// The record lets go of the copy before releasing it, so it never points at one already back in
// the pool.
void UIGroupWarpContent::HideNode(GroupNode& r) {
    GameBase::PoolCtrl* ctrl = r.poolCtrl.Get();
    r.poolCtrl.Reset();
    if (ctrl) ctrl->Release();
}

// Works in three steps: collect the groups that may be visible, compute which records lie in the
// window, then swap rows. The content's anchored y is how far the list has scrolled, so the window
// runs from s to s + viewPixel.
void UIGroupWarpContent::LayoutNodes() {
    const engine::RectTransform* c = content.Get();
    const float s = c ? c->AnchoredPosition().y : 0;
    const double top = s;
    const double bottom = static_cast<double>(s) + viewPixel;
    const size_t groups = headerNodes.size();
    // With no negative heights or gaps the offsets only grow, and the window's groups are one
    // run: the first group ending at or after the top through the last starting at or before the
    // bottom, plus the earlier headers whose total height still reaches into the window.
    bool growing = heightSpace >= 0 && headerHeight >= 0 && cellHeight >= 0;
    candidates.clear();
    size_t first = 0;
    if (growing) {
        first = tree.FirstEndingAtOrAfter(top);
        tree.ReachingDownTo(top, first, candidates);
        double y = first < groups ? tree.OffsetOf(first) : 0;
        for (size_t g = first; g < groups && y <= bottom; ++g) {
            candidates.push_back(static_cast<int32_t>(g));
            y += Extent(headerNodes[g]);
        }
    } else {
        for (size_t g = 0; g < groups; ++g)
            candidates.push_back(static_cast<int32_t>(g));
    }
    // The records inside the window, with their positions, in list order.
    places.clear();
    for (int32_t g : candidates) {
        const GroupNode& h = headerNodes[static_cast<size_t>(g)];
        const float yg = static_cast<float>(tree.OffsetOf(static_cast<size_t>(g)));
        const float b = yg - s;
        // The header is tested with the group's total height, not its own, so its record stays in
        // place while items below it are visible; the sticky header depends on this.
        if (!(b + h.TotalHeight < 0 || b > viewPixel)) places.push_back({{g, -1}, yg});
        if (!h.IsOpen || !h.hasChildren) continue;
        // Start of the first item. With the group at 100, a header of 40, a gap of 5 and items of
        // 30, base is 145 and item 2 starts at 145 + 60 + 10 = 215.
        const double base = static_cast<double>(yg) + h.Height + heightSpace;
        auto itemY = [&](size_t j) {
            return base + h.childSums[j] + static_cast<double>(heightSpace) * static_cast<double>(j);
        };
        const size_t n = h.children.size();
        size_t j = 0, end = n;
        if (growing) {
            // The first item whose end reaches the top, then on to the first starting past the bottom.
            size_t lo = 0, hi = n;
            while (lo < hi) {
                const size_t mid = (lo + hi) / 2;
                if (itemY(mid) + h.children[mid].Height < top)
                    lo = mid + 1;
                else
                    hi = mid;
            }
            j = lo;
            lo = j;
            hi = n;
            while (lo < hi) {
                const size_t mid = (lo + hi) / 2;
                if (itemY(mid) <= bottom)
                    lo = mid + 1;
                else
                    hi = mid;
            }
            end = lo;
        }
        for (; j < end; ++j) {
            const float y = static_cast<float>(itemY(j));
            const float bj = y - s;
            // Repeats the window test in float for every item in the range. When offsets may
            // shrink, the range is the whole group and this test alone decides.
            if (bj + h.children[j].TotalHeight < 0 || bj > viewPixel) continue;
            places.push_back({{g, static_cast<int32_t>(j)}, y});
        }
    }
    // The rows leaving give their objects back first, then the window's records take theirs in
    // list order, as the full walk would call them: a jump needs no objects beyond the window's.
    scratch.clear();
    // Walks a copy of the shown keys against places. Both are sorted by group and then item,
    // header first, so a single merge pass finds the keys that are no longer wanted.
    held.assign(shown.begin(), shown.end());
    for (size_t a = 0, p = 0; a < held.size(); ++a) {
        while (p < places.size() && places[p].key < held[a])
            ++p;
        if (p < places.size() && places[p].key == held[a]) continue;
        if (GroupNode* r = Record(held[a])) HideNode(*r);
    }
    for (const Place& place : places) {
        GroupNode* r = Record(place.key);
        if (!r) continue;
        // Adding or removing items in an earlier group shifts flat indices, so the index is
        // renewed on each layout, before a new row's initializers read it.
        if (place.key.second >= 0) r->index = FlatIndex(place.key.first, place.key.second);
        ShowNode(*r, place.y);
        // Looked up again because initializers run by ShowNode may have changed the groups. A
        // record that got no copy is not noted as shown, so the next layout tries it again.
        r = Record(place.key);
        if (!r || !r->poolCtrl) continue;
        if (topHover && place.key.second < 0 && r->hasChildren && r->IsOpen) {
            const float b = place.y - s;
            // Pins an open group's header to the top edge once its own place has scrolled above
            // it. With the group at 100 and s = 150, b is -50 and the header moves to 150.
            if (b < 0) ShowNode(*r, s);
            const float d = r->TotalHeight - r->Height;
            // Near the group's end the header is pushed out so that its bottom meets the group's
            // bottom. With Height 40, TotalHeight 145, the group at 100 and s = 220, d is 105 and
            // the header sits at 205, ending at 245.
            if (b + d < 0) ShowNode(*r, place.y + d);
        }
        scratch.push_back(place.key);
    }
    shown.swap(scratch);
}

// --- refreshes and position -------------------------------------------------------------------------

void UIGroupWarpContent::RefreshHeader(int32_t group) {
    if (!Valid(group)) return;
    CallInitializers(headerNodes[static_cast<size_t>(group)]);
}

// Reruns the initializers for the group's visible items and then its header, without moving a row.
// The keys are copied because an initializer may change shown.
void UIGroupWarpContent::RefreshGroup(int32_t group) {
    if (!Valid(group)) return;
    // Only shown records hold rows.
    const std::vector<Key> rows = shown;
    for (const Key& k : rows)
        if (k.first == group && k.second >= 0)
            if (GroupNode* r = Record(k)) {
                r->index = FlatIndex(k.first, k.second);
                CallInitializers(*r);
            }
    RefreshHeader(group);
}

void UIGroupWarpContent::RefreshAll() {
    // Groups without rows refresh nothing: only those of the shown records are visited, in order.
    std::vector<int32_t> groups;
    // shown is ordered by group, so comparing with the last entry is enough to skip duplicates.
    // The group numbers are gathered before any initializer can alter shown.
    for (const Key& k : shown)
        if (groups.empty() || groups.back() != k.first) groups.push_back(k.first);
    for (int32_t g : groups) {
        RefreshHeader(g);
        RefreshGroup(g);
    }
}

// Movement is stopped first so that leftover scroll speed does not carry the content away from the
// top again. The horizontal position is kept.
void UIGroupWarpContent::ResetPos() {
    if (engine::ScrollRect* scroll = scrollRect.Get()) scroll->StopMovement();
    if (engine::RectTransform* c = content.Get()) c->SetAnchoredPosition({c->AnchoredPosition().x, 0});
}

// --- the frame ----------------------------------------------------------------------------------------

void UIGroupWarpContent::OnStart() {
    settle.Start(content.Get());
}

// Calls the native and then the script begin-drag callback in a frame where settle's poll reports
// true.
void UIGroupWarpContent::OnUpdate() {
    if (!settle.Poll()) return;
    if (onBeginDrag) onBeginDrag();
    if (lists::IsSet(onBeginDragLua)) lists::CallScript(onBeginDragLua, {}, {});
}

// Finish is reached, and the content dereferenced, just when Measure returns true. The stop
// callbacks are passed in as a function, so settle decides when they run.
void UIGroupWarpContent::OnLateUpdate() {
    engine::RectTransform* c = content.Get();
    if (!settle.Measure(c)) return;
    settle.Finish(*c, scrollRect.Get(), CanLerp, static_cast<lists::SnapAxes>(lerpType), [this] {
        if (onStop) onStop();
        if (lists::IsSet(onStopLua)) lists::CallScript(onStopLua, {}, {});
    });
}

// Copies go back to their pools before the pools are destroyed, and the scroll listener is removed
// while scrollRect can still be resolved. After that the references, callbacks and script
// functions are let go.
void UIGroupWarpContent::OnDestroy() {
    PoolModule* pools = PoolModule::Find();
    for (auto& [name, pool] : poolDict)
        pool->UnSpawnAll();
    if (pools)
        for (const std::string& name : poolNames)
            pools->DestroyPool(false, name);
    if (engine::ScrollRect* scroll = scrollRect.Get()) scroll->onValueChanged.Remove(scrollKey);
    onInitializeItem = nullptr;
    scrollRect.Reset();
    content.Reset();
    goItemPrefab.Reset();
    goHeaderPrefab.Reset();
    onStop = nullptr;
    onBeginDrag = nullptr;
    lists::Release(onInitializeItemLua);
    lists::Release(onBeginDragLua);
    lists::Release(onStopLua);
    initTable = {};
    poolDict.clear();
    poolNames.clear();
}
