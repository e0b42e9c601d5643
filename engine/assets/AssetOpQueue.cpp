/*
 * Puts work off to the Input phase of a later frame of the current runtime. Post stamps each item
 * with the current frame, and a hook added along with the runtime's queue runs those with an older
 * stamp. With no runtime, the work runs inside Post itself.
 */
#include "engine/assets/AssetOpQueue.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/world/Runtime.h"

namespace engine {
namespace {

struct Item {
    int64_t frame;
    std::function<void()> work;
};

// One queue per runtime. The phase hook holds the token, so an expired token means the runtime
// (and its hook) is gone, even when a new runtime later gets the same address.
struct Queue {
    Runtime* runtime = nullptr;
    std::weak_ptr<int> token;
    std::vector<Item> items;
};

std::vector<std::shared_ptr<Queue>>& Queues() {
    static std::vector<std::shared_ptr<Queue>> queues;
    return queues;
}

void RunDue(Queue& q) {
    const int64_t frame = q.runtime->GetClock().frameCount;
    // Strictly older: work posted in frame 7 is passed over in frame 7 and due in frame 8. The
    // stable partition keeps posting order.
    auto due =
        std::stable_partition(q.items.begin(), q.items.end(), [&](const Item& i) { return i.frame < frame; });
    // Due items leave the queue before they run, since work may Post again and grow the vector.
    std::vector<Item> run(std::make_move_iterator(q.items.begin()), std::make_move_iterator(due));
    q.items.erase(q.items.begin(), due);
    for (Item& item : run)
        item.work();
}

Queue* QueueOf(Runtime& rt, bool create) {
    auto& queues = Queues();
    // Must come before the address comparison, or a new runtime could be handed a queue whose hook
    // is gone.
    std::erase_if(queues, [](const std::shared_ptr<Queue>& q) { return q->token.expired(); });
    for (auto& q : queues)
        if (q->runtime == &rt) return q.get();
    if (!create) return nullptr;
    auto q = std::make_shared<Queue>();
    q->runtime = &rt;
    auto token = std::make_shared<int>(0);
    q->token = token;
    std::weak_ptr<Queue> weak = q;
    rt.AddPhaseHook(FramePhase::Input, [token, weak] {
        if (auto queue = weak.lock()) RunDue(*queue);
    });
    queues.push_back(q);
    return q.get();
}

}  // namespace

void AssetOpQueue::Post(std::function<void()> work) {
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt) {
        work();
        return;
    }
    QueueOf(*rt, true)->items.push_back({rt->GetClock().frameCount, std::move(work)});
}

size_t AssetOpQueue::Pending() {
    Runtime* rt = Runtime::CurrentOrNull();
    // Asking creates no queue and adds no hook.
    Queue* q = rt ? QueueOf(*rt, false) : nullptr;
    return q ? q->items.size() : 0;
}

}  // namespace engine
