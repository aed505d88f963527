// What a picture's alpha tells the screen effects. Pixels that motion blur spares lie in 0..0.2 and
// all others in 0.5..1; within either range, more is a stronger glow.
bool IsSharp(float mark) {
    return mark < 0.35;
}

float GlowOf(float mark) {
    return IsSharp(mark) ? min(mark * 5.0, 1.0) : max(mark * 2.0 - 1.0, 0.0);
}
