// The enumerations that the enumeration registry translates to and from the
// words of configuration, catalogue, template, calendar and project files.
// Every enumeration is a 4-byte int; the flag enumerations are combined with
// bitwise operations on their int values. Where several file words share one
// value, the enumerator is named after the first of them.
#pragma once

#include "ETProductGroup.h"

// Action of a start-screen entry; 0 when the word is not known.
enum ETStartScreenActionType : int {
    STARTSCREEN_ACTION_NONE = 0,
    STARTSCREEN_ACTION_NEW = 1,
    STARTSCREEN_ACTION_OPEN = 2,
    STARTSCREEN_ACTION_INFO = 3,
    STARTSCREEN_ACTION_NEWGROUP = 4,
    STARTSCREEN_ACTION_UNKNOWN = 100
};

// Orientation of a product's pages (flag values).
enum ETOrientation : int {
    ORIENTATION_NONE = 0,
    ORIENTATION_PORTRAIT = 1,
    ORIENTATION_LANDSCAPE = 2,
    ORIENTATION_QUADRATIC = 4,
    ORIENTATION_PORTRAIT_SLIM = 8,
    ORIENTATION_LANDSCAPE_SLIM = 16,
    ORIENTATION_LANDSCAPE_LARGE = 32
};

// How the production counts the pages of a product.
enum ETPageNumberingRule : int {
    PAGENUMBERING_COVER_IS_0 = 0,
    PAGENUMBERING_COVER_IS_1 = 1,
    PAGENUMBERING_IGNORE_COVER = 2,
    PAGENUMBERING_CALENDAR_SIMPLEX = 3,
    PAGENUMBERING_CALENDAR_DUPLEX = 4
};

// Type of a page: a page has one of the single-bit values; masks combine them.
enum ETPhotoFunPageType : int {
    UNKNOWNPAGE = 0,
    SPINE = 1,
    FRONTCOVER = 2,
    BACKCOVER = 4,
    FOILCOVER = 8,
    NORMALPAGE = 16,
    EMPTYPAGE = 32,
    FULLCOVER = 64,
    CALENDARFRONT = 256,
    CALENDARBACK = 512,
    CROMOLINEN = 1024,
    LEATHER = 2048,
    HOLEPAGEFRONT = 4096,
    HOLEPAGEBACKSIDE = 8192,
    HOLEPAGEEXTRA = 16384,
    DUPLEXMONTHCALENDAR = 32768,
    SIMPLEXYEARCALENDAR = 65536,
    NORMALPAGES = 131072,
    SIMPLEXMONTHCALENDAR = 262144,
    // Every page type from 1 to 8192 except 128; not the hole page extra.
    ALLPAGETYPES = 0x3F7F
};

// Layout of a calendar grid.
enum ETCalendariumLayout : int {
    CALENDAR_DEFAULT = 0,
    CALENDAR_ONE_WEEK_PER_ROW = 1,
    CALENDAR_TWO_WEEKS = 2,
    CALENDAR_MONTH_ONLY = 3,
    CALENDAR_ONE_DAY_PER_ROW = 4,
    CALENDAR_ONE_COLUMN_PER_WEEK = 5,
    CALENDAR_YEAR = 6,
    CALENDAR_YEAR_ONLY = 7,
    CALENDAR_ONE_ROW = 8
};

// What a calendar grid shows (flag values).
enum ETCalendariumRenderFlag : int {
    CALENDAR_RENDER_NOTHING = 0,
    CALENDAR_RENDER_YEAR_LONG = 1,
    CALENDAR_RENDER_YEAR_SHORT = 2,
    CALENDAR_RENDER_MONTH_NUMBER = 16,
    CALENDAR_RENDER_MONTH_SHORT = 32,
    CALENDAR_RENDER_MONTH_LONG = 64,
    CALENDAR_RENDER_TITLE = 256,
    CALENDAR_RENDER_DAYS = 512,
    CALENDAR_RENDER_WEEK_OF_YEAR = 1024,
    CALENDAR_RENDER_DAYS_OF_WEEK = 2048,
    CALENDAR_RENDER_YEARS = 4096,
    CALENDAR_RENDER_BORDERS = 8192,
    CALENDAR_RENDER_ALL_YEARS = 16384,
    CALENDAR_RENDER_YEAR_SCHOOL = 32768,
    CALENDAR_RENDER_COMMENTS_SEPARATE = 65536,
    CALENDAR_RENDER_COMMENTS_ON_TOP = 131072,
    CALENDAR_RENDER_MULTIPLE_COMMENTS_LAYOUT_HORIZONTAL = 262144,
    CALENDAR_RENDER_MULTIPLE_COMMENTS_LAYOUT_VERTICAL = 524288,
    // The four comment bits together.
    CALENDAR_RENDER_COMMENTS = 983040,
    CALENDAR_RENDER_NO_EMPTY_WEEKS = 1048576,
    CALENDAR_RENDER_DAYS_OF_WEEK_SHORT = 2097152,
    CALENDAR_RENDER_DAYS_OF_WEEK_ONLY_IN_FRONT = 4194304
};

// Kind of a cell of a calendar grid.
enum ETCalendariumCellType : int {
    CALENDAR_CELL_TYPE_UNKNOWN = 0,
    CALENDAR_CELL_TYPE_TITLE = 1,
    CALENDAR_CELL_TYPE_WEEKDAY = 2,
    CALENDAR_CELL_TYPE_SATURDAY = 3,
    CALENDAR_CELL_TYPE_SUNDAY = 4,
    CALENDAR_CELL_TYPE_SPECIAL_DAY = 5,
    CALENDAR_CELL_TYPE_COMMENT = 6,
    CALENDAR_CELL_TYPE_EMPTY = 7,
    CALENDAR_CELL_TYPE_EXTRA_INFORMATION = 8,
    CALENDAR_CELL_TYPE_HEAD_WEEKDAY = 9,
    CALENDAR_CELL_TYPE_HEAD_SATURDAY = 10,
    CALENDAR_CELL_TYPE_HEAD_SUNDAY = 11,
    CALENDAR_CELL_TYPE_HEAD_EMPTY = 12,
    CALENDAR_CELL_TYPE_DAY_OF_WEEK = 13,
    CALENDAR_CELL_TYPE_WEEK_OF_YEAR = 14,
    CALENDAR_CELL_TYPE_MONTH = 15,
    CALENDAR_CELL_TYPE_YEAR = 16
};

// Outline of a calendar area.
enum ETCalendariumAreaShape : int {
    CALENDAR_AREA_RECT = 0,
    CALENDAR_AREA_CIRCLE = 1
};

// Borders of a calendar cell (flag values).
enum ETCalendariumBorder : int {
    CALENDAR_BORDER_NONE = 0,
    CALENDAR_BORDER_LEFT = 1,
    CALENDAR_BORDER_RIGHT = 2,
    CALENDAR_BORDER_TOP = 4,
    CALENDAR_BORDER_BOTTOM = 8,
    CALENDAR_BORDER_ALL = 15
};

// Products a template is made for (flag values).
enum ETTemplateKind : int {
    TEMPLATE_KIND_UNKNOWN = 0,
    TEMPLATE_KIND_CARD = 1,
    TEMPLATE_KIND_GAME = 2,
    TEMPLATE_KIND_FOTOBOOK = 4,
    TEMPLATE_KIND_FRAME = 8,
    TEMPLATE_KIND_GIFT = 8,
    TEMPLATE_KIND_INVISIBLE = 32,
    TEMPLATE_KIND_FOTOBOOKPREVIEW = 64,
    TEMPLATE_KIND_YEARCALENDAR = 128,
    TEMPLATE_KIND_CALENDARPREVIEW = 128,
    TEMPLATE_KIND_CALENDAR = 256
};

// Position of a default template or a surrounding on the page (flag values).
enum ETPagePosition : int {
    PAGE_POSITION_LEFT = 1,
    PAGE_POSITION_RIGHT = 2,
    PAGE_POSITION_MIDDLE = 4,
    PAGE_POSITION_FULLPAGE = 8,
    PAGE_POSITION_TOP = 16,
    PAGE_POSITION_BOTTOM = 32,
    PAGE_POSITION_CENTER = 64
};

// Kind of a page surrounding (flag values).
enum ETSurroundingKind : int {
    SURROUNDING_UNKNOWN = 0,
    SURROUNDING_BOOK = 1,
    SURROUNDING_GIFT = 2,
    SURROUNDING_BORDER = 4,
    SURROUNDING_CALENDAR = 8,
    SURROUNDING_FRAME = 16,
    SURROUNDING_COLLEGEBLOCK = 32,
    SURROUNDING_PHOTOPAPERBOOK = 64
};

// Size class of a product's pages (flag values).
enum ETSizeClass : int {
    SIZE_CLASS_200CM2 = 1,
    SIZE_CLASS_300CM2 = 2,
    SIZE_CLASS_400CM2 = 4,
    SIZE_CLASS_600CM2 = 8,
    SIZE_CLASS_900CM2 = 16,
    SIZE_CLASS_XL = 16,
    SIZE_CLASS_1200CM2 = 32,
    // Every size but 900cm2.
    SIZE_CLASS_NORMAL = 47,
    SIZE_CLASS_ANY = 63
};

// Binding of a product (bit values).
enum ETPhotoFunBinding : int {
    BINDING_CLAMP = 1,
    BINDING_HARDCOVER = 2,
    BINDING_SOFTCOVER = 4,
    BINDING_FOIL = 8,
    BINDING_CALENDAR_SIMPLEX = 16,
    BINDING_CALENDAR_DUPLEX = 32,
    BINDING_CALENDAR_ONE_PAGE = 64,
    BINDING_GIFT = 128,
    BINDING_BOOKLET = 256,
    BINDING_CROMOLINEN = 512,
    BINDING_LEATHER = 1024
};

// Who assembles a product.
enum ETAssemblyWay : int {
    ASSEMBLY_WAY_UNKNOWN = 0,
    ASSEMBLY_WAY_CLIENT = 1,
    ASSEMBLY_WAY_FACTORY = 2
};

// How the pages and spreads of a product are named.
enum ETPageNamingStyle : int {
    PAGE_NAMING_UNKNOWN = 0,
    PAGE_NAMING_BOOK = 1,
    PAGE_NAMING_CALENDAR = 2,
    PAGE_NAMING_SINGLE_SIDED_CARD = 4,
    PAGE_NAMING_BOTH_SIDED_CARD = 8,
    PAGE_NAMING_MEMORY = 16,
    PAGE_NAMING_COLLEGE_BLOCK = 32
};


// Kind of an area on a page (bit values); the groups combine them.
enum ETPhotoFunAreaType : int {
    NULLAREA = 1,
    IMAGEAREA = 2,
    TEXTAREA = 4,
    CALENDARIUMAREA = 8,
    DUMMYAREA = 16,
    IMAGEBACKGROUNDAREA = 32,
    HOLEAREA = 64,
    HOLEBACKSIDEAREA = 128,
    CLIPARTAREA = 256,
    CONTENTAREAS = 6,
    ABSTRACTTEXTAREA = 12,
    ABSTRACTIMAGEAREA = 34,
    UNUSABLEAREA = 209,
    USABLEAREA = 302,
    ALLAREATYPES = 511
};

// Shape of the selection handles.
enum ETShape : int {
    SHAPE_RECT = 0,
    SHAPE_CIRCLE = 1
};

// Category of a template; 4 stands for a word that is not known.
enum ETTemplateCategory : int {
    TEMPLATE_CATEGORY_RAHMEN = 0,
    TEMPLATE_CATEGORY_LAYOUTS = 1,
    TEMPLATE_CATEGORY_HINTERGRUND = 2,
    TEMPLATE_CATEGORY_THEMENINHALT = 3,
    TEMPLATE_CATEGORY_UNKNOWN = 4,
    TEMPLATE_CATEGORY_CALENDARIUM = 5
};

// The part of a spread that a photo background covers.
enum ETPhotoFunBackgroundPosition : int {
    LEFT_OR_TOP = 1,
    CENTER_OR_SPINE = 2,
    RIGHT_OR_BOTTOM = 4,
    BUNDLE = 8
};

// Kind of a decoration.
enum ETDecorationType : int {
    DECORATION_UNKNOWN = 0,
    DECORATION_CLIPART = 1,
    DECORATION_IMAGEMASK = 2,
    DECORATION_FADING = 3
};

// Sign-on variant of a key account.
enum ETConnectStrategy : int {
    CONNECT_STRATEGY_UNKNOWN = 0,
    CONNECT_STRATEGY_QUANDIS_VSO = 1,
    CONNECT_STRATEGY_TIREL = 2
};
