/*
 * Numbers each announcement from 1 as the session makes it, and holds it until TakeAnnouncements
 * empties the list.
 */
#include "web/page_session.h"

#include <utility>

namespace trumbel {

PageSession::PageSession(TNumberFormats formats) : session_(formats, *this) {}

void PageSession::Announce(const Announcement& announcement) {
    said_.push_back({++serial_, announcement});
}

std::vector<NumberedAnnouncement> PageSession::TakeAnnouncements() {
    return std::exchange(said_, {});
}

} // namespace trumbel
