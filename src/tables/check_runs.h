#pragma once

namespace tables {

// The check run of the data directory: scratch files erased, placeholder
// cases removed, tables packed, best and vektexte extended, the tracking twin
// tbest rebuilt when it no longer matches best, every index file rebuilt,
// MAHNUNG and AK_F_LOG made when missing. With `ask`, the warning and the
// question come first; "A" runs the article merge instead.
void ineux(bool ask = true);

// The check run of the workstation's own directory C:\QIRA\ after a full
// download: packs and re-indexes without a question.
void ineuxc();

// The check run of the three cash-book tables, after the question.
void KINEU();

// The merge of the head office's and the branches' article files into one
// sorted table, under artikel\artneu\ of the data directory.
void mergeArticles();

}  // namespace tables
