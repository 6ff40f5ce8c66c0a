#include "marketwindows/MarketRefresh.h"

#include "documents/QuorvelDoc.h"
#include "documents/QvForm.h"

namespace MarketRefresh {

bool MayRefresh(const TQvForm &form)
{
    if (form.Host() == FormHost::Floating)
        return true;
    const TQuorvelDoc *doc = OwnDocument(form);
    // Without its document (a window built on its own) there is no other sheet to wait for.
    return !doc || doc->GetActiveSheetIndex() == form.SheetIndex;
}

TQuorvelDoc *OwnDocument(const TQvForm &form)
{
    return form.IsVedazuv() ? VedazuvDoc : MainDoc;
}

} // namespace MarketRefresh
