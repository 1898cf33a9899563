#pragma once
// Builds node trees and timelines from layout documents found through the search paths. A document is
// parsed once and kept until files or search paths change; every call builds a fresh tree.
#include <memory>
#include <string>

#include "eng/Node.h"
#include "eng/ui/LayoutDocument.h"
#include "eng/ui/Timeline.h"

namespace eng::ui {

// The document's tree, autoreleased. Null and one log line naming the file when it is missing,
// unreadable or broken; an empty name builds nothing and logs nothing.
Node* loadLayout(const std::string& file);
// The document's timeline, autoreleased; null when the file has none (or cannot be read).
Timeline* loadTimeline(const std::string& file);
// A copy of the parsed document, for a caller that builds many trees of it; false and one log
// line naming the file when it is missing, unreadable or broken.
bool readLayoutDocument(const std::string& file, LayoutDocument& out);
// The parsed document itself, without a copy, for a caller that builds its tree later: it stays the
// caller's after the cache forgets it. Null and one log line as readLayoutDocument.
std::shared_ptr<const LayoutDocument> sharedLayoutDocument(const std::string& file);
// The tree of an already parsed document (Include lines still load their files).
Node* buildLayout(const LayoutDocument& document);
// The engine's older JSON layouts are not shipped: always null, with a log line.
Node* loadJsonLayout(const std::string& file);

}  // namespace eng::ui
