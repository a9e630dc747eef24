#ifndef ZOGE_TESTS_SUPPORT_EVENT_LOG_H
#define ZOGE_TESTS_SUPPORT_EVENT_LOG_H

// An object that depends on another through a link and writes down, in order, the events
// it hears: M modified, D deleted, T transformed, S interval set.
#include <string>

#include "zoge/foundation/imp_object.h"
#include "zoge/foundation/link.h"

namespace zogetest {

class EventLog : public ZoGeImpObject {
public:
    // Listens to `watched` (a point-on-curve link: the owner depends on the member).
    explicit EventLog(const ZoGeImpObject& watched) { createLink(watched, kLinkPointOnCurve); }
    ~EventLog() override { removeAllLinks(); }

    int isKindOf(ZoGe::EntityId id, int flag2d) const override { return ZoGeImpObject::isKindOf(id, flag2d); }
    ZoGe::EntityId type(int) const override { return ZoGe::kObject; }
    ZoGeImpObject* copy() const override { return nullptr; }
    void eventModified(const ZoGeLink&) override { events += 'M'; }
    void eventDeleted(const ZoGeLink&) override { events += 'D'; }
    void eventTransformed(const ZoGeLink&, const ZoGeMatrix3d&) override { events += 'T'; }
    void eventSetInterval(const ZoGeLink&) override { events += 'S'; }

    std::string events;
};

} // namespace zogetest

#endif
