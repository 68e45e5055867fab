/*
 * Edits a private copy of one member's rights. The setters emit the one shared signal only when
 * the copy differs afterwards; load() emits in any case.
 */
#include "rights_draft.h"

void RightsDraft::load(const SyncUser& member) {
    draft_ = member;
    Q_EMIT changed();
}

void RightsDraft::change(bool& right, bool on) {
    if (right == on)
        return;
    right = on;
    Q_EMIT changed();
}

void RightsDraft::setHr(bool on) {
    // Up to three flags can change here, so one comparison with the old copy yields a single
    // signal.
    const SyncUser before = draft_;
    draft_.hr = on;
    draft_.hw = draft_.hw && on;
    draft_.hmw = draft_.hmw && on;
    if (!(draft_ == before))
        Q_EMIT changed();
}

void RightsDraft::setMr(bool on) {
    const SyncUser before = draft_;
    draft_.mr = on;
    draft_.mw = draft_.mw && on;
    if (!(draft_ == before))
        Q_EMIT changed();
}

void RightsDraft::setFr(bool on) {
    const SyncUser before = draft_;
    draft_.fr = on;
    draft_.fw = draft_.fw && on;
    if (!(draft_ == before))
        Q_EMIT changed();
}
