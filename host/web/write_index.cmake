# Writes the page from its template with its first picture written in: the token
# PLAMEN_FIRST_PICTURE becomes the object literal that plamen-gallery --first-picture made.
# Run with -DTEMPLATE= -DPICTURE= -DOUT=.
file(READ ${TEMPLATE} page)
file(READ ${PICTURE} picture)
string(REPLACE "PLAMEN_FIRST_PICTURE" "${picture}" page "${page}")
file(WRITE ${OUT} "${page}")
