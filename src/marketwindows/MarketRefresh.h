#pragma once

class TQvForm;
class TQuorvelDoc;

// When a market window takes a change notification: a floating window always; a VedAzuv window while its
// sheet is VedazuvDoc's active sheet; any other window while its sheet is MainDoc's active sheet. A window
// passed over catches up at its next refresh on the active sheet. Shared by every window fed by the hub.
namespace MarketRefresh {

bool MayRefresh(const TQvForm &form);

// The document a window opens further windows in: VedazuvDoc for a VedAzuv window, else MainDoc.
TQuorvelDoc *OwnDocument(const TQvForm &form);

} // namespace MarketRefresh
