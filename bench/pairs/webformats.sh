# Saving the web formats: velmora-batch opens the bitmap and saves it as PNG (exact) or
# as JPEG at quality 92; the image converter makes the same files.
pair "PNG 1920x1080 open+save" 0.7 \
  "$BATCH 'open $INPUT' 'save $WORK/a.png' 'expect status \"\"'" \
  "$CONVERT $INPUT $WORK/b.png"
pair "JPEG quality 92 1920x1080 open+save" 0.7 \
  "$BATCH 'open $INPUT' 'save $WORK/a.jpg' 'expect status \"\"'" \
  "$CONVERT $INPUT -quality 92 $WORK/b.jpg"
# The PNG may be at most 10 % larger than the converter's (not measured against an old
# build).
if [[ -z "$BEFORE" && ( -z "$FILTER" || "PNG 1920x1080 file size" == *"$FILTER"* ) ]] && [ -e "$WORK/a.png" ]; then
  awk -v a="$(stat -c %s "$WORK/a.png")" -v b="$(stat -c %s "$WORK/b.png")" 'BEGIN {
    printf "%-40s velmora %8d B    other %8d B    ratio %5.2f   target <= 1.1  %s\n",
           "PNG 1920x1080 file size", a, b, a / b, (a <= 1.1 * b) ? "met" : "MISSED" }'
fi
