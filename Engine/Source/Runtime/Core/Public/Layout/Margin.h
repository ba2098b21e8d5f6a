#pragma once

// FMargin: space around a widget or inside a border, in slate units (Left, Top, Right, Bottom).

#include "CoreTypes.h"
#include "Math/MathUtility.h"
#include "Math/Vector2D.h"

struct FMargin
{
	float Left = 0.f;
	float Top = 0.f;
	float Right = 0.f;
	float Bottom = 0.f;

	constexpr FMargin() = default;
	// The same margin on all four sides.
	constexpr FMargin(float UniformMargin) : Left(UniformMargin), Top(UniformMargin), Right(UniformMargin), Bottom(UniformMargin) {}
	// Horizontal for left and right, Vertical for top and bottom.
	constexpr FMargin(float Horizontal, float Vertical) : Left(Horizontal), Top(Vertical), Right(Horizontal), Bottom(Vertical) {}
	constexpr FMargin(const FVector2D& InVector) : Left(InVector.X), Top(InVector.Y), Right(InVector.X), Bottom(InVector.Y) {}
	constexpr FMargin(float InLeft, float InTop, float InRight, float InBottom) : Left(InLeft), Top(InTop), Right(InRight), Bottom(InBottom) {}

	constexpr FMargin operator*(float Scale) const { return FMargin(Left * Scale, Top * Scale, Right * Scale, Bottom * Scale); }
	constexpr FMargin operator*(const FMargin& InScale) const { return FMargin(Left * InScale.Left, Top * InScale.Top, Right * InScale.Right, Bottom * InScale.Bottom); }
	constexpr FMargin operator+(const FMargin& Other) const { return FMargin(Left + Other.Left, Top + Other.Top, Right + Other.Right, Bottom + Other.Bottom); }
	constexpr FMargin operator-(const FMargin& Other) const { return FMargin(Left - Other.Left, Top - Other.Top, Right - Other.Right, Bottom - Other.Bottom); }
	FMargin& operator+=(const FMargin& Other) { *this = *this + Other; return *this; }
	FMargin& operator-=(const FMargin& Other) { *this = *this - Other; return *this; }

	constexpr bool operator==(const FMargin& Other) const { return Left == Other.Left && Right == Other.Right && Top == Other.Top && Bottom == Other.Bottom; }
	constexpr bool operator!=(const FMargin& Other) const { return !(*this == Other); }

	// The margin's top-left corner offset.
	constexpr FVector2D GetTopLeft() const { return FVector2D(Left, Top); }
	// The space the margin takes: (Left + Right, Top + Bottom).
	constexpr FVector2D GetDesiredSize() const { return FVector2D(Left + Right, Top + Bottom); }
};
