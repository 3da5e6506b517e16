#pragma once

// The kind of a product type, as ETProductType::productKind() answers it and
// the editor, the project readers and the order code switch on it. Each kind
// is one bit, so that a set of kinds is their OR (books and calendars:
// ProductKindPhotoBook | ProductKindCalendar); the values are those the
// program has always used, and 0 stands for no kind (no document open).
enum ETProductKind : int {
    ProductKindPhotoBook = 1,
    ProductKindCalendar = 2,
    ProductKindGift = 4,
    // The gift family of greeting cards: a gift type whose name holds "10"
    // and not "CUP".
    ProductKindGreetingCard = 8,
    // Posters, canvas and other wall decorations (types 401 and 402).
    ProductKindDecoration = 16,
    // Any other type, no type (id 0) included.
    ProductKindOther = 32
};
