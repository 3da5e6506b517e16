#pragma once

// How a template is put onto the pages (1 the page only, 2 all pages, ...);
// 0 means the template's own default.
using ETTemplateInsertionStrategy = int;
