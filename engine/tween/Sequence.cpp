/*
 * Forwards the building calls of a sequence handle to the node it refers to. The handle holds the
 * node weakly, so each call locks it first and does nothing once it is gone. The handle is
 * returned either way, so a chain carries on even when the node refuses an addition.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceNode.h"

namespace engine::tw {
namespace {
// Gives null for an expired handle or a node of another kind; the raw pointer is valid only while
// the caller's shared_ptr lives.
detail::SequenceNode* asSequence(const std::shared_ptr<detail::TweenNode>& n) {
    return dynamic_cast<detail::SequenceNode*>(n.get());
}
}  // namespace

Sequence& Sequence::append(const Tween& t) {
    auto n = node_.lock();
    if (auto* s = asSequence(n)) s->append(t.node());
    return *this;
}

Sequence& Sequence::join(const Tween& t) {
    auto n = node_.lock();
    if (auto* s = asSequence(n)) s->join(t.node());
    return *this;
}

Sequence& Sequence::insert(double time, const Tween& t) {
    auto n = node_.lock();
    if (auto* s = asSequence(n)) s->insert(time, t.node());
    return *this;
}

Sequence& Sequence::appendInterval(double seconds) {
    auto n = node_.lock();
    if (auto* s = asSequence(n)) s->appendInterval(seconds);
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
    auto n = node_.lock();
    if (auto* s = asSequence(n)) s->appendCallback(std::move(fn));
    return *this;
}

Sequence& Sequence::insertCallback(double time, std::function<void()> fn) {
    auto n = node_.lock();
    if (auto* s = asSequence(n)) s->insertCallback(time, std::move(fn));
    return *this;
}

// The length grows as entries are added, so the value is final only when building ends.
double Sequence::duration() const {
    auto n = node_.lock();
    return n ? n->duration : 0.0;
}

}  // namespace engine::tw
