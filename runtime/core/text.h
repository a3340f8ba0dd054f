#pragma once
// Text functions on byte texts (UTF-8 is the system code page, so positions
// and lengths count bytes). Positions are 1-based. None of them fails on odd
// arguments: a start before the text or past its end, a negative length or
// count give an empty or unchanged text, or 0 for a position. Each function
// has a second form over nullable arguments whose result is null when any
// argument is null.
#include "core/types.h"

namespace rt {

// Length in bytes.
Long Len(const String& text);

// Position of the first occurrence of `find` at or after `start` (a start
// below 1 searches from 1); 0 when it does not occur or `find` is empty.
Long Pos(const String& text, const String& find, Long start = 1);

// `length` bytes from `start`, or the rest of the text when `length` is left
// out; "" when `start` lies outside the text or `length` is 0 or negative.
String Mid(const String& text, Long start);
String Mid(const String& text, Long start, Long length);

// The first or last `count` bytes (the whole text when it is shorter).
String Left(const String& text, Long count);
String Right(const String& text, Long count);

// Leading and/or trailing spaces (code 32) removed; other blanks stay.
String Trim(const String& text);
String LeftTrim(const String& text);
String RightTrim(const String& text);

// `count` spaces; `chars` repeated and cut to `count` bytes.
String Space(Long count);
String Fill(const String& chars, Long count);

// Letters A-Z and a-z changed; every other byte, UTF-8 included, stays.
String Upper(const String& text);
String Lower(const String& text);

// `length` bytes from `start` replaced by `replacement`. A start past the end
// appends; a start below 1 leaves the text unchanged; a length reaching past
// the end replaces the rest.
String Replace(const String& text, Long start, Long length, const String& replacement);

// A one-byte text of a character code (its low byte); "" for code 0, since a
// text ends at its first NUL.
String Char(Long code);

// Part of a byte block: `length` bytes from the 1-based `start` (the rest
// when left out), with the same rules as Mid.
Blob BlobMid(const Blob& block, Long start);
Blob BlobMid(const Blob& block, Long start, Long length);

// The forms with nullable arguments: null when any argument is null. They
// take part only when an argument is nullable, so plain calls stay plain.
template <class T>
    requires nulls::anyNullable<T>
Nullable<Long> Len(const T& text)
{
    return nulls::spread([](const String& t) { return Len(t); }, text);
}

template <class T, class F, class S = Long>
    requires nulls::anyNullable<T, F, S>
Nullable<Long> Pos(const T& text, const F& find, const S& start = 1)
{
    return nulls::spread([](const String& t, const String& f, Long s) { return Pos(t, f, s); }, text, find, start);
}

template <class T, class S>
    requires nulls::anyNullable<T, S>
Nullable<String> Mid(const T& text, const S& start)
{
    return nulls::spread([](const String& t, Long s) { return Mid(t, s); }, text, start);
}

template <class T, class S, class N>
    requires nulls::anyNullable<T, S, N>
Nullable<String> Mid(const T& text, const S& start, const N& length)
{
    return nulls::spread([](const String& t, Long s, Long n) { return Mid(t, s, n); }, text, start, length);
}

template <class T, class N>
    requires nulls::anyNullable<T, N>
Nullable<String> Left(const T& text, const N& count)
{
    return nulls::spread([](const String& t, Long n) { return Left(t, n); }, text, count);
}

template <class T, class N>
    requires nulls::anyNullable<T, N>
Nullable<String> Right(const T& text, const N& count)
{
    return nulls::spread([](const String& t, Long n) { return Right(t, n); }, text, count);
}

template <class T>
    requires nulls::anyNullable<T>
Nullable<String> Trim(const T& text)
{
    return nulls::spread([](const String& t) { return Trim(t); }, text);
}

template <class T>
    requires nulls::anyNullable<T>
Nullable<String> LeftTrim(const T& text)
{
    return nulls::spread([](const String& t) { return LeftTrim(t); }, text);
}

template <class T>
    requires nulls::anyNullable<T>
Nullable<String> RightTrim(const T& text)
{
    return nulls::spread([](const String& t) { return RightTrim(t); }, text);
}

template <class T>
    requires nulls::anyNullable<T>
Nullable<String> Upper(const T& text)
{
    return nulls::spread([](const String& t) { return Upper(t); }, text);
}

template <class T>
    requires nulls::anyNullable<T>
Nullable<String> Lower(const T& text)
{
    return nulls::spread([](const String& t) { return Lower(t); }, text);
}

template <class T, class S, class N, class R>
    requires nulls::anyNullable<T, S, N, R>
Nullable<String> Replace(const T& text, const S& start, const N& length, const R& replacement)
{
    return nulls::spread([](const String& t, Long s, Long n, const String& r) { return Replace(t, s, n, r); },
                         text, start, length, replacement);
}

} // namespace rt
