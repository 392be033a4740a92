<?xml version="1.0" encoding="UTF-8"?>
<!--
  Draws the graphical view's export (a diagram document of the nodes around the current
  node) as an SVG picture for partially sighted readers: large bold text, thick lines and
  strong contrast. Each node is a labelled box at its location; nodes without a location
  are set out in a grid below the placed ones. Each connection is a line with its
  relationship text near the node it leaves (left out where it only restates the connection
  the other way round), and arrowheads, triangles and diamonds show
  navigability, generalization, aggregation and composition. Every box carries a title and
  a description, so the picture itself can be read by assistive technology.

  Parameters: scheme ("light" or "dark") and highlight (the id of a node to draw
  highlighted; its first box gets the SVG id "highlight").
-->
<xsl:stylesheet version="1.0"
                xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns="http://www.w3.org/2000/svg"
                xmlns:svg="http://www.w3.org/2000/svg"
                xmlns:libxslt="http://xmlsoft.org/XSLT/namespace"
                xmlns:math="http://exslt.org/math"
                xmlns:set="http://exslt.org/sets"
                exclude-result-prefixes="svg libxslt math set">
  <xsl:output method="xml" encoding="UTF-8" indent="no" omit-xml-declaration="yes"/>

  <xsl:param name="scheme" select="'light'"/>
  <xsl:param name="highlight" select="''"/>

  <xsl:key name="node" match="/diagram/node" use="@id"/>
  <xsl:key name="box" match="svg:box" use="@id"/>
  <!-- Texts are grouped by the square of the picture their box or line text starts in. -->
  <xsl:key name="labelCell" match="svg:box" use="@cell"/>
  <xsl:key name="relationshipCell" match="svg:label" use="@cell"/>

  <!-- Sizes in pixels at 100 %. -->
  <xsl:variable name="fontSize" select="20"/>
  <xsl:variable name="charWidth" select="12.5"/>
  <xsl:variable name="boxHeight" select="64"/>
  <xsl:variable name="minBoxWidth" select="120"/>
  <xsl:variable name="lineWidth" select="3"/>
  <xsl:variable name="margin" select="40"/>
  <xsl:variable name="gridColumns" select="5"/>
  <!-- Locations are spread apart: the large text makes boxes wider than the shapes they
       stood for. -->
  <xsl:variable name="spread" select="1.6"/>
  <xsl:variable name="typeSize" select="16"/>
  <xsl:variable name="typeCharWidth" select="9.5"/>
  <xsl:variable name="cellWidth" select="340"/>
  <!-- The side of the squares the texts are grouped in. -->
  <xsl:variable name="textSquare" select="1000"/>
  <xsl:variable name="cellHeight" select="130"/>

  <xsl:variable name="dark" select="$scheme = 'dark'"/>
  <xsl:variable name="ground" select="substring('#ffffff#000000', 1 + 7 * number($dark), 7)"/>
  <xsl:variable name="ink" select="substring('#000000#ffffff', 1 + 7 * number($dark), 7)"/>
  <xsl:variable name="lineInk" select="substring('#000000#ffff00', 1 + 7 * number($dark), 7)"/>
  <xsl:variable name="boxFill" select="substring('#ffffff#000000', 1 + 7 * number($dark), 7)"/>
  <xsl:variable name="highlightFill" select="substring('#ffff00#0000a0', 1 + 7 * number($dark), 7)"/>
  <xsl:variable name="highlightInk" select="substring('#0000c0#00ffff', 1 + 7 * number($dark), 7)"/>

  <xsl:variable name="nodes" select="/diagram/node"/>
  <xsl:variable name="placed" select="$nodes[location]"/>

  <!-- The grid of unplaced nodes starts at the placed nodes' left edge, below their lowest
       box. -->
  <xsl:variable name="gridLeftText">
    <xsl:choose>
      <xsl:when test="$placed"><xsl:value-of select="math:min($placed/location/@x) * $spread"/></xsl:when>
      <xsl:otherwise>0</xsl:otherwise>
    </xsl:choose>
  </xsl:variable>
  <xsl:variable name="gridTopText">
    <xsl:choose>
      <xsl:when test="$placed"><xsl:value-of select="math:max($placed/location/@y) * $spread + $boxHeight + 80"/></xsl:when>
      <xsl:otherwise>0</xsl:otherwise>
    </xsl:choose>
  </xsl:variable>
  <xsl:variable name="gridLeft" select="number($gridLeftText)"/>
  <xsl:variable name="gridTop" select="number($gridTopText)"/>

  <!-- The picture is drawn in two passes. The first works out each node's box once and
       writes, per node, a "box" element with the box's corner, width and centre, holding the
       node's finished box and texts and a "link" per connection with the line and mark it
       takes. The second draws the layers from those boxes, finding a line's target box by
       its id. These helper elements are in the SVG namespace only so that the copied boxes
       and texts carry no other namespace; they never reach the picture. -->
  <xsl:variable name="layout">
    <xsl:apply-templates select="$nodes" mode="layout"/>
  </xsl:variable>
  <xsl:variable name="boxes" select="libxslt:node-set($layout)/svg:box"/>

  <!-- The connections' texts, each in a "label" element giving its extent, after one that
       gives the boxes' extent, so that the picture's extent is found in one set. -->
  <xsl:variable name="labelLayout">
    <label left="{math:min($boxes/@x)}" top="{math:min($boxes/@y)}" right="{math:max($boxes/@right)}"
           bottom="{math:max($boxes/@y) + $boxHeight}"/>
    <xsl:apply-templates select="$boxes/svg:link[@label]" mode="text"/>
  </xsl:variable>
  <xsl:variable name="labels" select="libxslt:node-set($labelLayout)/svg:label"/>

  <xsl:template match="/">
    <xsl:choose>
      <xsl:when test="$boxes">
        <!-- The picture's extent: around all boxes and texts. -->
        <xsl:call-template name="picture">
          <xsl:with-param name="left" select="math:min($labels/@left)"/>
          <xsl:with-param name="top" select="math:min($labels/@top)"/>
          <xsl:with-param name="right" select="math:max($labels/@right)"/>
          <xsl:with-param name="bottom" select="math:max($labels/@bottom)"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="picture"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="picture">
    <xsl:param name="left" select="0"/>
    <xsl:param name="top" select="0"/>
    <xsl:param name="right" select="0"/>
    <xsl:param name="bottom" select="0"/>
    <xsl:variable name="width" select="$right - $left + 2 * $margin"/>
    <xsl:variable name="height" select="$bottom - $top + 2 * $margin"/>
    <svg version="1.1" width="{$width}" height="{$height}" viewBox="{$left - $margin} {$top - $margin} {$width} {$height}"
         font-family="DejaVu Sans, sans-serif" font-size="{$fontSize}">
      <title>
        <xsl:choose>
          <xsl:when test="count($nodes) = 1">1 node</xsl:when>
          <xsl:otherwise><xsl:value-of select="count($nodes)"/> nodes</xsl:otherwise>
        </xsl:choose>
      </title>
      <!-- Says that the texts below are grouped in squares of 1000 ($textSquare) units. -->
      <g id="text-squares-1000"/>
      <rect id="ground" class="ground" x="{$left - $margin}" y="{$top - $margin}" width="{$width}" height="{$height}" fill="{$ground}"/>
      <!-- Four layers, so that a viewer can leave out the texts where they would be too small
           to read: lines, the relationships' texts, boxes, the boxes' texts. The texts are
           grouped by the square of $textSquare units they start in, "labels-3_1" holding
           the boxes' texts that start at x 3000 to 3999 and y 1000 to 1999, so that a viewer
           can draw only the texts near what it shows. -->
      <g id="lines" stroke="{$lineInk}" stroke-width="{$lineWidth}" fill="none">
        <xsl:apply-templates select="$boxes/svg:link" mode="line"/>
      </g>
      <g id="relationships" font-size="{$typeSize}" fill="{$ground}">
        <xsl:for-each select="set:distinct($labels/@cell)">
          <g id="relationships-{.}"><xsl:copy-of select="key('relationshipCell', .)/*"/></g>
        </xsl:for-each>
      </g>
      <g id="boxes" stroke-width="{$lineWidth}" fill="{$boxFill}" stroke="{$ink}">
        <xsl:copy-of select="$boxes/svg:g"/>
      </g>
      <g id="labels" text-anchor="middle" fill="{$ink}">
        <xsl:for-each select="set:distinct($boxes/@cell)">
          <g id="labels-{.}"><xsl:copy-of select="key('labelCell', .)/svg:text"/></g>
        </xsl:for-each>
      </g>
    </svg>
  </xsl:template>

  <!-- A node's box: its name splits into "name: type" when it ends with its type; the width
       is the largest of the name line, the type line (when split) and the minimum; an
       unplaced node takes its grid cell. libxslt spends most of its time starting each
       expression, not inside it, so the box takes few of them: plain select expressions,
       a boolean counted as 0 or 1, colours and sizes that every box shares set on the layer. -->
  <xsl:template match="node" mode="layout">
    <xsl:variable name="split" select="number(string-length(@name) &gt; string-length(@type) + 2
                  and substring(@name, string-length(@name) - string-length(@type) - 1) = concat(': ', @type))"/>
    <xsl:variable name="firstLength" select="string-length(@name) - (string-length(@type) + 2) * $split"/>
    <xsl:variable name="nameWidth" select="32 + $firstLength * $charWidth"/>
    <xsl:variable name="typeWidth" select="(32 + string-length(@type) * $typeCharWidth) * $split"/>
    <xsl:variable name="w" select="2 * round(($nameWidth * ($nameWidth &gt;= $typeWidth and $nameWidth &gt;= $minBoxWidth)
                  + $typeWidth * ($typeWidth &gt; $nameWidth and $typeWidth &gt;= $minBoxWidth)
                  + $minBoxWidth * ($minBoxWidth &gt; $nameWidth and $minBoxWidth &gt; $typeWidth)) div 2)"/>
    <xsl:variable name="x" select="round(sum(location/@x) * $spread
                  + not(location) * ($gridLeft + ((sum(@cell) - 1) mod $gridColumns) * $cellWidth))"/>
    <xsl:variable name="y" select="round(sum(location/@y) * $spread
                  + not(location) * ($gridTop + floor((sum(@cell) - 1) div $gridColumns) * $cellHeight))"/>
    <xsl:variable name="cx" select="$x + $w div 2"/>
    <box id="{@id}" x="{$x}" y="{$y}" w="{$w}" right="{$x + $w}" cx="{$cx}" cy="{$y + $boxHeight div 2}"
         cell="{floor($x div $textSquare)}_{floor($y div $textSquare)}">
      <g class="node">
        <title><xsl:value-of select="@name"/></title>
        <desc>
          <xsl:value-of select="@type"/>
          <xsl:for-each select="note/text() | connection/@relationship[normalize-space() != '']">
            <xsl:text>. </xsl:text><xsl:value-of select="."/>
          </xsl:for-each>
        </desc>
        <xsl:if test="polyline/point">
          <polyline fill="none" stroke="{$lineInk}">
            <xsl:attribute name="points">
              <xsl:for-each select="polyline/point">
                <xsl:if test="position() &gt; 1"><xsl:text> </xsl:text></xsl:if>
                <xsl:value-of select="concat(round(@x * $spread), ',', round(@y * $spread))"/>
              </xsl:for-each>
            </xsl:attribute>
          </polyline>
        </xsl:if>
        <!-- The height is $boxHeight; fill and stroke come from the layer. -->
        <rect class="box" x="{$x}" y="{$y}" width="{$w}" height="64">
          <xsl:if test="contains(@type, 'State') or contains(@type, 'Use Case') or contains(@type, 'UseCase')
                        or contains(@type, 'Activity')">
            <xsl:attribute name="rx">22</xsl:attribute>
          </xsl:if>
        </rect>
        <xsl:if test="$highlight != '' and @id = $highlight and generate-id() = generate-id(key('node', @id)[1])">
          <!-- The highlighted node: filled and framed again in a colour of its own. -->
          <rect id="highlight" class="highlight" x="{$x}" y="{$y}" width="{$w}" height="{$boxHeight}"
                fill="{$highlightFill}" stroke="{$highlightInk}" stroke-width="7">
            <xsl:if test="contains(@type, 'State') or contains(@type, 'Use Case') or contains(@type, 'UseCase')
                          or contains(@type, 'Activity')">
              <xsl:attribute name="rx">22</xsl:attribute>
            </xsl:if>
          </rect>
        </xsl:if>
      </g>
      <text class="label" x="{$cx}" y="{$y + 27}" font-weight="bold"><xsl:value-of select="substring(@name, 1, $firstLength)"/></text>
      <xsl:if test="$split = 1">
        <!-- At $typeSize. -->
        <text class="type" x="{$cx}" y="{$y + 52}" font-size="16"><xsl:value-of select="@type"/></text>
      </xsl:if>
      <xsl:apply-templates select="connection | connectionEnd" mode="layout"/>
    </box>
  </xsl:template>

  <!-- A connection's line: its target, the mark at the target (triangle or arrow), whether it
       is dashed, and the text beside it, if any. A connection that only restates another one
       the other way round gets no text. -->
  <xsl:template match="connection" mode="layout">
    <link href="{@href}" shape="{concat(substring('triangle', 1, 8 * (@type = 'Generalization' or @type = 'Generalization of'
                                                                    or contains(@type, 'Realization') or contains(@type, 'Realisation'))),
                                         substring('arrow', 1, 5 * (@type = 'Transition target' or @type = 'Dependency'
                                                                    or @type = 'Include' or @type = 'Extend' or @type = 'Contains'
                                                                    or @type = 'Message' or @type = 'Next')))}">
      <xsl:if test="contains(@type, 'Dependency') or @type = 'Include' or @type = 'Extend' or @type = 'Included by'
                    or @type = 'Extended by' or contains(@type, 'Realization') or contains(@type, 'Realisation')">
        <xsl:attribute name="dashed">12,8</xsl:attribute>
      </xsl:if>
      <xsl:if test="normalize-space(@relationship) != '' and not(@type = 'Transition source' or @type = 'Specialization'
                    or @type = 'Specialized by' or @type = 'Dependency from' or @type = 'Included by'
                    or @type = 'Extended by' or @type = 'Contained in')">
        <xsl:attribute name="label"><xsl:value-of select="@relationship"/></xsl:attribute>
      </xsl:if>
    </link>
  </xsl:template>

  <!-- An end of a relationship node: a diamond for a whole, an arrow where it is navigable
       towards its node, and its multiplicity. -->
  <xsl:template match="connectionEnd" mode="layout">
    <link href="{@href}" shape="{concat(substring('composition', 1, 11 * (@aggregation = 'composite')),
                                         substring('aggregation', 1, 11 * (@aggregation = 'aggregate' or @aggregation = 'shared')),
                                         substring('arrow', 1, 5 * (not(@aggregation = 'composite' or @aggregation = 'aggregate'
                                                                        or @aggregation = 'shared')
                                                                    and @navigable = 'True' and @direction = 'to')))}">
      <xsl:if test="normalize-space(@multiplicity) != ''">
        <xsl:attribute name="label"><xsl:value-of select="@multiplicity"/></xsl:attribute>
      </xsl:if>
    </link>
  </xsl:template>

  <!-- One line from the centre of the node's box towards the centre of the target's box. A
       line without a mark ends there, under the target's box, which is drawn over it; a
       marked line stops at the box's edge, where its mark goes. -->
  <xsl:template match="svg:link" mode="line">
    <xsl:variable name="target" select="key('box', @href)[1]"/>
    <xsl:if test="$target">
      <g class="connection">
        <xsl:choose>
          <xsl:when test="@shape = ''">
            <line x1="{../@cx}" y1="{../@cy}" x2="{$target/@cx}" y2="{$target/@cy}">
              <xsl:if test="@dashed"><xsl:attribute name="stroke-dasharray"><xsl:value-of select="@dashed"/></xsl:attribute></xsl:if>
            </line>
          </xsl:when>
          <xsl:otherwise>
            <xsl:apply-templates select="." mode="marked-line">
              <xsl:with-param name="target" select="$target"/>
            </xsl:apply-templates>
          </xsl:otherwise>
        </xsl:choose>
      </g>
    </xsl:if>
  </xsl:template>

  <xsl:template match="svg:link" mode="marked-line">
    <xsl:param name="target"/>
    <xsl:variable name="tcx" select="number($target/@cx)"/>
    <xsl:variable name="tcy" select="number($target/@cy)"/>
    <xsl:variable name="dx" select="../@cx - $tcx"/>
    <xsl:variable name="dy" select="../@cy - $tcy"/>
    <xsl:variable name="adx" select="$dx * (1 - 2 * number($dx &lt; 0))"/>
    <xsl:variable name="ady" select="$dy * (1 - 2 * number($dy &lt; 0))"/>
    <!-- Where the line meets the target's box: the smaller of the two edge fractions. -->
    <xsl:variable name="fx" select="($target/@w div 2) div ($adx + number($adx = 0))"/>
    <xsl:variable name="fy" select="($boxHeight div 2) div ($ady + number($ady = 0))"/>
    <xsl:variable name="fxy" select="$fx * number($fx &lt; $fy) + $fy * number($fx &gt;= $fy)"/>
    <xsl:variable name="f" select="$fxy * number($adx != 0 and $ady != 0) + $fy * number($adx = 0 and $ady != 0)
                                   + $fx * number($ady = 0 and $adx != 0)"/>
    <xsl:variable name="ex" select="round($tcx + $dx * $f)"/>
    <xsl:variable name="ey" select="round($tcy + $dy * $f)"/>
    <line x1="{../@cx}" y1="{../@cy}" x2="{$ex}" y2="{$ey}">
      <xsl:if test="@dashed"><xsl:attribute name="stroke-dasharray"><xsl:value-of select="@dashed"/></xsl:attribute></xsl:if>
    </line>
    <xsl:variable name="length" select="math:sqrt($dx * $dx + $dy * $dy)"/>
    <xsl:call-template name="head">
      <xsl:with-param name="ex" select="$ex"/><xsl:with-param name="ey" select="$ey"/>
      <xsl:with-param name="ux" select="$dx div ($length + number($length = 0))"/>
      <xsl:with-param name="uy" select="$dy div ($length + number($length = 0))"/>
      <xsl:with-param name="shape" select="string(@shape)"/>
    </xsl:call-template>
  </xsl:template>

  <!-- A connection's text, beside the line two fifths of the way from its source towards the
       target. -->
  <xsl:template match="svg:link" mode="text">
    <xsl:variable name="target" select="key('box', @href)[1]"/>
    <xsl:if test="$target">
      <xsl:variable name="dx" select="$target/@cx - ../@cx"/>
      <xsl:variable name="dy" select="$target/@cy - ../@cy"/>
      <xsl:variable name="lx" select="round(../@cx + $dx * 0.4)"/>
      <xsl:variable name="ly" select="round(../@cy + $dy * 0.4)"/>
      <xsl:variable name="lw" select="string-length(@label) * 9 + 8"/>
      <xsl:variable name="half" select="floor($lw div 2)"/>
      <!-- Beside the line, on the side that keeps it clear of the text of a connection the
           other way: above a line that runs across to the right and below one that runs to
           the left; right of a line that runs down and left of one that runs up. The texts'
           ground is $ground, set on the layer, and their colour $ink. -->
      <xsl:choose>
        <xsl:when test="$dx * $dx &gt;= $dy * $dy and $dx &gt;= 0">
          <label left="{$lx - $half}" top="{$ly - 30}" right="{$lx - $half + $lw}" bottom="{$ly - 8}"
                 cell="{floor(($lx - $half) div $textSquare)}_{floor(($ly - 30) div $textSquare)}">
            <rect class="label-ground" x="{$lx - $half}" y="{$ly - 30}" width="{$lw}" height="22"/>
            <text class="relationship" x="{$lx}" y="{$ly - 13}" text-anchor="middle" fill="{$ink}"><xsl:value-of select="@label"/></text>
          </label>
        </xsl:when>
        <xsl:when test="$dx * $dx &gt;= $dy * $dy">
          <label left="{$lx - $half}" top="{$ly + 8}" right="{$lx - $half + $lw}" bottom="{$ly + 30}"
                 cell="{floor(($lx - $half) div $textSquare)}_{floor(($ly + 8) div $textSquare)}">
            <rect class="label-ground" x="{$lx - $half}" y="{$ly + 8}" width="{$lw}" height="22"/>
            <text class="relationship" x="{$lx}" y="{$ly + 25}" text-anchor="middle" fill="{$ink}"><xsl:value-of select="@label"/></text>
          </label>
        </xsl:when>
        <xsl:when test="$dy &gt;= 0">
          <label left="{$lx + 8}" top="{$ly - 11}" right="{$lx + 8 + $lw}" bottom="{$ly + 11}"
                 cell="{floor(($lx + 8) div $textSquare)}_{floor(($ly - 11) div $textSquare)}">
            <rect class="label-ground" x="{$lx + 8}" y="{$ly - 11}" width="{$lw}" height="22"/>
            <text class="relationship" x="{$lx + 12}" y="{$ly + 6}" fill="{$ink}"><xsl:value-of select="@label"/></text>
          </label>
        </xsl:when>
        <xsl:otherwise>
          <label left="{$lx - 8 - $lw}" top="{$ly - 11}" right="{$lx - 8}" bottom="{$ly + 11}"
                 cell="{floor(($lx - 8 - $lw) div $textSquare)}_{floor(($ly - 11) div $textSquare)}">
            <rect class="label-ground" x="{$lx - 8 - $lw}" y="{$ly - 11}" width="{$lw}" height="22"/>
            <text class="relationship" x="{$lx - 12}" y="{$ly + 6}" text-anchor="end" fill="{$ink}"><xsl:value-of select="@label"/></text>
          </label>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:if>
  </xsl:template>

  <!-- A mark at (ex, ey), pointing along -(ux, uy): an open arrow, a hollow triangle, a hollow
       (aggregation) or filled (composition) diamond. -->
  <xsl:template name="head">
    <xsl:param name="ex"/>
    <xsl:param name="ey"/>
    <xsl:param name="ux"/>
    <xsl:param name="uy"/>
    <xsl:param name="shape"/>
    <xsl:variable name="len" select="22"/>
    <xsl:variable name="half" select="10"/>
    <!-- Base of the mark and the perpendicular. -->
    <xsl:variable name="bx" select="$ex + $ux * $len"/>
    <xsl:variable name="by" select="$ey + $uy * $len"/>
    <xsl:variable name="px" select="-$uy * $half"/>
    <xsl:variable name="py" select="$ux * $half"/>
    <xsl:choose>
      <xsl:when test="$shape = 'arrow'">
        <polyline class="arrow" points="{round($bx + $px)},{round($by + $py)} {$ex},{$ey} {round($bx - $px)},{round($by - $py)}"/>
      </xsl:when>
      <xsl:when test="$shape = 'triangle'">
        <polygon class="triangle" fill="{$ground}" points="{round($bx + $px)},{round($by + $py)} {$ex},{$ey} {round($bx - $px)},{round($by - $py)}"/>
      </xsl:when>
      <xsl:otherwise>
        <xsl:variable name="mx" select="$ex + $ux * $len * 0.5"/>
        <xsl:variable name="my" select="$ey + $uy * $len * 0.5"/>
        <polygon class="{$shape}" points="{$ex},{$ey} {round($mx + $px * 0.8)},{round($my + $py * 0.8)} {round($bx)},{round($by)} {round($mx - $px * 0.8)},{round($my - $py * 0.8)}">
          <xsl:attribute name="fill">
            <xsl:choose><xsl:when test="$shape = 'composition'"><xsl:value-of select="$lineInk"/></xsl:when><xsl:otherwise><xsl:value-of select="$ground"/></xsl:otherwise></xsl:choose>
          </xsl:attribute>
        </polygon>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

</xsl:stylesheet>
