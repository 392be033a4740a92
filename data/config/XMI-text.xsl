<?xml version="1.0" encoding="UTF-8"?>
<!-- Text helpers shared by the XMI conversion: notes, short names, names of diagram kinds. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:variable name="upperCase" select="'ABCDEFGHIJKLMNOPQRSTUVWXYZ'"/>
  <xsl:variable name="lowerCase" select="'abcdefghijklmnopqrstuvwxyz'"/>

  <!-- A "note" element; line breaks become "br" elements, which the reader turns into CR LF. -->
  <xsl:template name="note">
    <xsl:param name="text"/>
    <note>
      <xsl:call-template name="lines">
        <xsl:with-param name="text" select="translate($text, '&#13;', '')"/>
      </xsl:call-template>
    </note>
  </xsl:template>

  <!--
    Long texts are split in halves at a line break, so that the depth of recursion grows with the
    logarithm of the text's length and a long comment never reaches libxslt's limit.
  -->
  <xsl:template name="lines">
    <xsl:param name="text"/>
    <xsl:choose>
      <xsl:when test="string-length($text) &gt; 400">
        <xsl:variable name="half" select="floor(string-length($text) div 2)"/>
        <xsl:variable name="rest" select="substring($text, $half + 1)"/>
        <xsl:choose>
          <xsl:when test="contains($rest, '&#10;')">
            <xsl:call-template name="lines">
              <xsl:with-param name="text" select="concat(substring($text, 1, $half), substring-before($rest, '&#10;'))"/>
            </xsl:call-template>
            <br/>
            <xsl:call-template name="lines">
              <xsl:with-param name="text" select="substring-after($rest, '&#10;')"/>
            </xsl:call-template>
          </xsl:when>
          <xsl:otherwise>
            <xsl:call-template name="lines">
              <xsl:with-param name="text" select="substring($text, 1, $half)"/>
            </xsl:call-template>
            <xsl:value-of select="$rest"/>
          </xsl:otherwise>
        </xsl:choose>
      </xsl:when>
      <xsl:when test="contains($text, '&#10;')">
        <xsl:value-of select="substring-before($text, '&#10;')"/>
        <br/>
        <xsl:call-template name="lines">
          <xsl:with-param name="text" select="substring-after($text, '&#10;')"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:value-of select="$text"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A "name" attribute made from a free text (a note's body, an action): its first line, shortened. -->
  <xsl:template name="short-name">
    <xsl:param name="text"/>
    <xsl:variable name="line" select="normalize-space(substring-before(concat(translate($text, '&#13;', '&#10;'), '&#10;'), '&#10;'))"/>
    <xsl:variable name="all" select="normalize-space($text)"/>
    <xsl:if test="$all != ''">
      <xsl:attribute name="name">
        <xsl:call-template name="shortened">
          <xsl:with-param name="text" select="concat($line, substring($all, 1, string-length($all) * ($line = '')))"/>
        </xsl:call-template>
      </xsl:attribute>
    </xsl:if>
  </xsl:template>

  <!--
    A name of at most 80 characters: a longer text is cut after its last whole word that fits and
    ends in "…" (a single word longer than that is cut inside).
  -->
  <xsl:template name="shortened">
    <xsl:param name="text"/>
    <xsl:variable name="all" select="normalize-space($text)"/>
    <xsl:choose>
      <xsl:when test="string-length($all) &lt;= 80"><xsl:value-of select="$all"/></xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="whole-words">
          <xsl:with-param name="text" select="substring($all, 1, 81)"/>
        </xsl:call-template>
        <xsl:text>…</xsl:text>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- $text (81 characters of a longer one) without its last, possibly cut, word; one step per space. -->
  <xsl:template name="whole-words">
    <xsl:param name="text"/>
    <xsl:param name="kept" select="''"/>
    <xsl:choose>
      <xsl:when test="contains($text, ' ')">
        <xsl:call-template name="whole-words">
          <xsl:with-param name="text" select="substring-after($text, ' ')"/>
          <xsl:with-param name="kept" select="concat($kept, substring(' ', 1, number($kept != '')), substring-before($text, ' '))"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:when test="$kept = ''"><xsl:value-of select="substring($text, 1, 80)"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$kept"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- "ClassDiagram" and "UMLClassDiagram" become "Class Diagram"; a kind without "Diagram" gets it. -->
  <xsl:template name="diagram-kind-name">
    <xsl:param name="kind"/>
    <xsl:variable name="bare">
      <xsl:choose>
        <xsl:when test="starts-with($kind, 'UML') and string-length($kind) &gt; 3
                        and contains($upperCase, substring($kind, 4, 1))">
          <xsl:value-of select="substring($kind, 4)"/>
        </xsl:when>
        <xsl:otherwise><xsl:value-of select="$kind"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <!-- one step per character: kinds longer than a kind's name are taken as they are -->
    <xsl:variable name="spaced">
      <xsl:choose>
        <xsl:when test="string-length($bare) &lt;= 100">
          <xsl:call-template name="split-words">
            <xsl:with-param name="text" select="normalize-space($bare)"/>
          </xsl:call-template>
        </xsl:when>
        <xsl:otherwise><xsl:value-of select="normalize-space($bare)"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="lastWord">
      <xsl:call-template name="last-segment">
        <xsl:with-param name="text" select="$spaced"/>
        <xsl:with-param name="separator" select="' '"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="$spaced = ''">Diagram</xsl:when>
      <xsl:when test="$lastWord = 'Diagram'"><xsl:value-of select="$spaced"/></xsl:when>
      <xsl:when test="$lastWord = 'diagram'">
        <xsl:value-of select="concat(substring($spaced, 1, string-length($spaced) - 7), 'Diagram')"/>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="concat($spaced, ' Diagram')"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Inserts a space before every capital that follows a small letter. -->
  <xsl:template name="split-words">
    <xsl:param name="text"/>
    <xsl:param name="previous" select="''"/>
    <xsl:if test="$text != ''">
      <xsl:variable name="c" select="substring($text, 1, 1)"/>
      <xsl:if test="$previous != '' and contains($upperCase, $c) and contains($lowerCase, $previous)">
        <xsl:text> </xsl:text>
      </xsl:if>
      <xsl:value-of select="$c"/>
      <xsl:call-template name="split-words">
        <xsl:with-param name="text" select="substring($text, 2)"/>
        <xsl:with-param name="previous" select="$c"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!-- The text after the last separator ("a::b::c" gives "c"). -->
  <xsl:template name="last-segment">
    <xsl:param name="text"/>
    <xsl:param name="separator"/>
    <xsl:choose>
      <xsl:when test="contains($text, $separator)">
        <xsl:call-template name="last-segment">
          <xsl:with-param name="text" select="substring-after($text, $separator)"/>
          <xsl:with-param name="separator" select="$separator"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$text"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Value of "key=value;" in an EA geometry string. -->
  <xsl:template name="geometry-value">
    <xsl:param name="geometry"/>
    <xsl:param name="key"/>
    <xsl:value-of select="substring-before(substring-after(concat(';', translate($geometry, ' ', '')), concat(';', $key, '=')), ';')"/>
  </xsl:template>

  <!-- Item n (1-based) of a list separated by commas ("x, y, w, h"). -->
  <xsl:template name="list-item">
    <xsl:param name="list"/>
    <xsl:param name="n"/>
    <xsl:choose>
      <xsl:when test="$n &lt;= 1">
        <xsl:value-of select="normalize-space(substring-before(concat($list, ','), ','))"/>
      </xsl:when>
      <xsl:when test="contains($list, ',')">
        <xsl:call-template name="list-item">
          <xsl:with-param name="list" select="substring-after($list, ',')"/>
          <xsl:with-param name="n" select="$n - 1"/>
        </xsl:call-template>
      </xsl:when>
    </xsl:choose>
  </xsl:template>

</xsl:stylesheet>
