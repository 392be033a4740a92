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
                xmlns="http://www.w3.org/2000/svg">
  <xsl:output method="xml" encoding="UTF-8" indent="no"/>

  <xsl:param name="scheme" select="'light'"/>
  <xsl:param name="highlight" select="''"/>

  <xsl:key name="node" match="/diagram/node" use="@id"/>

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
  <xsl:variable name="cellHeight" select="130"/>

  <xsl:variable name="dark" select="$scheme = 'dark'"/>
  <xsl:variable name="ground"><xsl:choose><xsl:when test="$dark">#000000</xsl:when><xsl:otherwise>#ffffff</xsl:otherwise></xsl:choose></xsl:variable>
  <xsl:variable name="ink"><xsl:choose><xsl:when test="$dark">#ffffff</xsl:when><xsl:otherwise>#000000</xsl:otherwise></xsl:choose></xsl:variable>
  <xsl:variable name="lineInk"><xsl:choose><xsl:when test="$dark">#ffff00</xsl:when><xsl:otherwise>#000000</xsl:otherwise></xsl:choose></xsl:variable>
  <xsl:variable name="boxFill"><xsl:choose><xsl:when test="$dark">#000000</xsl:when><xsl:otherwise>#ffffff</xsl:otherwise></xsl:choose></xsl:variable>
  <xsl:variable name="highlightFill"><xsl:choose><xsl:when test="$dark">#0000a0</xsl:when><xsl:otherwise>#ffff00</xsl:otherwise></xsl:choose></xsl:variable>
  <xsl:variable name="highlightInk"><xsl:choose><xsl:when test="$dark">#00ffff</xsl:when><xsl:otherwise>#0000c0</xsl:otherwise></xsl:choose></xsl:variable>

  <xsl:variable name="nodes" select="/diagram/node"/>
  <xsl:variable name="placed" select="$nodes[location]"/>
  <xsl:variable name="unplaced" select="$nodes[not(location)]"/>

  <!-- The placed nodes' extent. -->
  <xsl:variable name="placedLeft">
    <xsl:for-each select="$placed"><xsl:sort select="location/@x" data-type="number"/>
      <xsl:if test="position() = 1"><xsl:value-of select="location/@x * $spread"/></xsl:if>
    </xsl:for-each>
  </xsl:variable>
  <xsl:variable name="placedTop">
    <xsl:for-each select="$placed"><xsl:sort select="location/@y" data-type="number"/>
      <xsl:if test="position() = 1"><xsl:value-of select="location/@y * $spread"/></xsl:if>
    </xsl:for-each>
  </xsl:variable>
  <xsl:variable name="placedRight">
    <xsl:for-each select="$placed">
      <!-- The name's length bounds the box's width from above (the type line is shorter than
           "name: type"). -->
      <xsl:sort select="location/@x * $spread + string-length(@name) * $charWidth" data-type="number" order="descending"/>
      <xsl:if test="position() = 1">
        <xsl:value-of select="location/@x * $spread + 32 + string-length(@name) * $charWidth"/>
      </xsl:if>
    </xsl:for-each>
  </xsl:variable>
  <xsl:variable name="placedBottom">
    <xsl:for-each select="$placed"><xsl:sort select="location/@y" data-type="number" order="descending"/>
      <xsl:if test="position() = 1"><xsl:value-of select="location/@y * $spread + $boxHeight"/></xsl:if>
    </xsl:for-each>
  </xsl:variable>
  <xsl:variable name="hasPlaced" select="count($placed) &gt; 0"/>

  <!-- The grid of unplaced nodes starts below the placed ones. -->
  <xsl:variable name="gridLeft">
    <xsl:choose><xsl:when test="$hasPlaced"><xsl:value-of select="$placedLeft"/></xsl:when><xsl:otherwise>0</xsl:otherwise></xsl:choose>
  </xsl:variable>
  <xsl:variable name="gridTop">
    <xsl:choose><xsl:when test="$hasPlaced"><xsl:value-of select="$placedBottom + 80"/></xsl:when><xsl:otherwise>0</xsl:otherwise></xsl:choose>
  </xsl:variable>
  <xsl:variable name="gridRows" select="ceiling(count($unplaced) div $gridColumns)"/>
  <xsl:variable name="widestUnplaced">
    <xsl:for-each select="$unplaced"><xsl:sort select="string-length(@name)" data-type="number" order="descending"/>
      <xsl:if test="position() = 1"><xsl:value-of select="32 + string-length(@name) * $charWidth"/></xsl:if>
    </xsl:for-each>
  </xsl:variable>

  <xsl:variable name="left">
    <xsl:choose><xsl:when test="$hasPlaced"><xsl:value-of select="$placedLeft"/></xsl:when><xsl:otherwise>0</xsl:otherwise></xsl:choose>
  </xsl:variable>
  <xsl:variable name="top">
    <xsl:choose><xsl:when test="$hasPlaced"><xsl:value-of select="$placedTop"/></xsl:when><xsl:otherwise>0</xsl:otherwise></xsl:choose>
  </xsl:variable>
  <xsl:variable name="right">
    <xsl:variable name="gridRight">
      <xsl:choose>
        <xsl:when test="count($unplaced) = 0"><xsl:value-of select="$left"/></xsl:when>
        <xsl:otherwise>
          <xsl:value-of select="$gridLeft + ($gridColumns - 1) * $cellWidth * number(count($unplaced) &gt;= $gridColumns)
                                + (count($unplaced) - 1) * $cellWidth * number(count($unplaced) &lt; $gridColumns)
                                + $widestUnplaced"/>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="$hasPlaced and $placedRight &gt; $gridRight"><xsl:value-of select="$placedRight"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$gridRight"/></xsl:otherwise>
    </xsl:choose>
  </xsl:variable>
  <xsl:variable name="bottom">
    <xsl:choose>
      <xsl:when test="count($unplaced) &gt; 0"><xsl:value-of select="$gridTop + ($gridRows - 1) * $cellHeight + $boxHeight"/></xsl:when>
      <xsl:when test="$hasPlaced"><xsl:value-of select="$placedBottom"/></xsl:when>
      <xsl:otherwise>0</xsl:otherwise>
    </xsl:choose>
  </xsl:variable>

  <xsl:variable name="width" select="$right - $left + 2 * $margin"/>
  <xsl:variable name="height" select="$bottom - $top + 2 * $margin"/>

  <xsl:template match="/">
    <svg version="1.1" width="{$width}" height="{$height}" viewBox="{$left - $margin} {$top - $margin} {$width} {$height}"
         font-family="DejaVu Sans, sans-serif" font-size="{$fontSize}">
      <title>
        <xsl:choose>
          <xsl:when test="count($nodes) = 1">1 node</xsl:when>
          <xsl:otherwise><xsl:value-of select="count($nodes)"/> nodes</xsl:otherwise>
        </xsl:choose>
      </title>
      <rect class="ground" x="{$left - $margin}" y="{$top - $margin}" width="{$width}" height="{$height}" fill="{$ground}"/>
      <g class="connections" stroke="{$lineInk}" stroke-width="{$lineWidth}" fill="none">
        <xsl:apply-templates select="$nodes" mode="connections"/>
      </g>
      <g class="nodes">
        <xsl:apply-templates select="$nodes" mode="box"/>
      </g>
    </svg>
  </xsl:template>

  <!-- Geometry of a node's box: left, top, width. -->
  <!-- The name on the first line, the type below it; a display name "name: type" is split. -->
  <xsl:template name="first-line">
    <xsl:variable name="suffix" select="concat(': ', @type)"/>
    <xsl:variable name="cut" select="string-length(@name) - string-length($suffix)"/>
    <xsl:choose>
      <xsl:when test="$cut &gt;= 0 and substring(@name, $cut + 1) = $suffix"><xsl:value-of select="substring(@name, 1, $cut)"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="@name"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>
  <xsl:template name="box-width">
    <xsl:variable name="first"><xsl:call-template name="first-line"/></xsl:variable>
    <xsl:variable name="nameWidth" select="32 + string-length($first) * $charWidth"/>
    <xsl:variable name="typeWidth" select="32 + string-length(@type) * $typeCharWidth"/>
    <xsl:variable name="w" select="$nameWidth * number($nameWidth &gt;= $typeWidth) + $typeWidth * number($nameWidth &lt; $typeWidth)"/>
    <xsl:choose>
      <xsl:when test="$w &lt; $minBoxWidth"><xsl:value-of select="$minBoxWidth"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$w"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>
  <xsl:template name="box-x">
    <xsl:choose>
      <xsl:when test="location"><xsl:value-of select="location/@x * $spread"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$gridLeft + ((@cell - 1) mod $gridColumns) * $cellWidth"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>
  <xsl:template name="box-y">
    <xsl:choose>
      <xsl:when test="location"><xsl:value-of select="location/@y * $spread"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$gridTop + floor((@cell - 1) div $gridColumns) * $cellHeight"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="node" mode="box">
    <xsl:variable name="x"><xsl:call-template name="box-x"/></xsl:variable>
    <xsl:variable name="y"><xsl:call-template name="box-y"/></xsl:variable>
    <xsl:variable name="w"><xsl:call-template name="box-width"/></xsl:variable>
    <xsl:variable name="lit" select="$highlight != '' and @id = $highlight"/>
    <g class="node">
      <xsl:if test="$lit and generate-id() = generate-id(key('node', @id)[1])">
        <xsl:attribute name="id">highlight</xsl:attribute>
      </xsl:if>
      <title><xsl:value-of select="@name"/></title>
      <desc>
        <xsl:value-of select="@type"/>
        <xsl:for-each select="note/text()">
          <xsl:text>. </xsl:text><xsl:value-of select="."/>
        </xsl:for-each>
        <xsl:for-each select="connection[normalize-space(@relationship) != '']">
          <xsl:text>. </xsl:text><xsl:value-of select="@relationship"/>
        </xsl:for-each>
      </desc>
      <xsl:if test="polyline/point">
        <polyline fill="none" stroke="{$lineInk}" stroke-width="{$lineWidth}">
          <xsl:attribute name="points">
            <xsl:for-each select="polyline/point">
              <xsl:if test="position() &gt; 1"><xsl:text> </xsl:text></xsl:if>
              <xsl:value-of select="concat(@x, ',', @y)"/>
            </xsl:for-each>
          </xsl:attribute>
        </polyline>
      </xsl:if>
      <xsl:variable name="fill">
        <xsl:choose><xsl:when test="$lit"><xsl:value-of select="$highlightFill"/></xsl:when><xsl:otherwise><xsl:value-of select="$boxFill"/></xsl:otherwise></xsl:choose>
      </xsl:variable>
      <xsl:variable name="stroke">
        <xsl:choose><xsl:when test="$lit"><xsl:value-of select="$highlightInk"/></xsl:when><xsl:otherwise><xsl:value-of select="$ink"/></xsl:otherwise></xsl:choose>
      </xsl:variable>
      <rect class="box" x="{$x}" y="{$y}" width="{$w}" height="{$boxHeight}" fill="{$fill}" stroke="{$stroke}">
        <xsl:attribute name="stroke-width"><xsl:choose><xsl:when test="$lit">7</xsl:when><xsl:otherwise><xsl:value-of select="$lineWidth"/></xsl:otherwise></xsl:choose></xsl:attribute>
        <xsl:if test="contains(@type, 'State') or contains(@type, 'Use Case') or contains(@type, 'UseCase') or contains(@type, 'Activity')">
          <xsl:attribute name="rx">22</xsl:attribute>
        </xsl:if>
      </rect>
      <text class="label" x="{$x + $w div 2}" y="{$y + 27}" text-anchor="middle" font-weight="bold" fill="{$ink}">
        <xsl:call-template name="first-line"/>
      </text>
      <xsl:variable name="first"><xsl:call-template name="first-line"/></xsl:variable>
      <xsl:if test="$first != @name">
        <text class="type" x="{$x + $w div 2}" y="{$y + 52}" text-anchor="middle" font-size="{$typeSize}" fill="{$ink}">
          <xsl:value-of select="@type"/>
        </text>
      </xsl:if>
    </g>
  </xsl:template>

  <!-- Lines: each connection to a node that is drawn, and each end of a relationship node. -->
  <xsl:template match="node" mode="connections">
    <xsl:variable name="x"><xsl:call-template name="box-x"/></xsl:variable>
    <xsl:variable name="y"><xsl:call-template name="box-y"/></xsl:variable>
    <xsl:variable name="w"><xsl:call-template name="box-width"/></xsl:variable>
    <xsl:variable name="cx" select="$x + $w div 2"/>
    <xsl:variable name="cy" select="$y + $boxHeight div 2"/>
    <xsl:for-each select="connection">
      <xsl:variable name="target" select="key('node', @href)[1]"/>
      <xsl:if test="$target">
        <xsl:call-template name="link">
          <xsl:with-param name="cx" select="$cx"/>
          <xsl:with-param name="cy" select="$cy"/>
          <xsl:with-param name="target" select="$target"/>
          <xsl:with-param name="kind" select="@type"/>
          <xsl:with-param name="label" select="@relationship"/>
        </xsl:call-template>
      </xsl:if>
    </xsl:for-each>
    <xsl:for-each select="connectionEnd">
      <xsl:variable name="target" select="key('node', @href)[1]"/>
      <xsl:if test="$target">
        <xsl:variable name="kind">
          <xsl:choose>
            <xsl:when test="@aggregation = 'composite'">composition</xsl:when>
            <xsl:when test="@aggregation = 'aggregate' or @aggregation = 'shared'">aggregation</xsl:when>
            <xsl:when test="@navigable = 'True' and @direction = 'to'">navigable</xsl:when>
            <xsl:otherwise>end</xsl:otherwise>
          </xsl:choose>
        </xsl:variable>
        <xsl:call-template name="link">
          <xsl:with-param name="cx" select="$cx"/>
          <xsl:with-param name="cy" select="$cy"/>
          <xsl:with-param name="target" select="$target"/>
          <xsl:with-param name="kind" select="$kind"/>
          <xsl:with-param name="label" select="@multiplicity"/>
        </xsl:call-template>
      </xsl:if>
    </xsl:for-each>
  </xsl:template>

  <!-- One line from (cx, cy) to the edge of the target's box, with the mark its kind asks for. -->
  <xsl:template name="link">
    <xsl:param name="cx"/>
    <xsl:param name="cy"/>
    <xsl:param name="target"/>
    <xsl:param name="kind"/>
    <xsl:param name="label"/>
    <xsl:variable name="tx"><xsl:for-each select="$target"><xsl:call-template name="box-x"/></xsl:for-each></xsl:variable>
    <xsl:variable name="ty"><xsl:for-each select="$target"><xsl:call-template name="box-y"/></xsl:for-each></xsl:variable>
    <xsl:variable name="tw"><xsl:for-each select="$target"><xsl:call-template name="box-width"/></xsl:for-each></xsl:variable>
    <xsl:variable name="tcx" select="$tx + $tw div 2"/>
    <xsl:variable name="tcy" select="$ty + $boxHeight div 2"/>
    <xsl:variable name="dx" select="$cx - $tcx"/>
    <xsl:variable name="dy" select="$cy - $tcy"/>
    <xsl:variable name="adx" select="$dx * (1 - 2 * number($dx &lt; 0))"/>
    <xsl:variable name="ady" select="$dy * (1 - 2 * number($dy &lt; 0))"/>
    <!-- Where the line meets the target's box: the smaller of the two edge fractions. -->
    <xsl:variable name="fx" select="($tw div 2) div ($adx + number($adx = 0))"/>
    <xsl:variable name="fy" select="($boxHeight div 2) div ($ady + number($ady = 0))"/>
    <xsl:variable name="f">
      <xsl:choose>
        <xsl:when test="$adx = 0 and $ady = 0">0</xsl:when>
        <xsl:when test="$adx = 0"><xsl:value-of select="$fy"/></xsl:when>
        <xsl:when test="$ady = 0"><xsl:value-of select="$fx"/></xsl:when>
        <xsl:when test="$fx &lt; $fy"><xsl:value-of select="$fx"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="$fy"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="ex" select="$tcx + $dx * $f"/>
    <xsl:variable name="ey" select="$tcy + $dy * $f"/>
    <xsl:variable name="length">
      <xsl:call-template name="sqrt">
        <xsl:with-param name="value" select="$dx * $dx + $dy * $dy"/>
        <!-- Within a few per cent of the root, so a few steps suffice. -->
        <xsl:with-param name="guess" select="($adx + $ady) * 0.75 + 1"/>
      </xsl:call-template>
    </xsl:variable>
    <!-- Unit vector from the target towards the source. -->
    <xsl:variable name="ux" select="$dx div ($length + number($length = 0))"/>
    <xsl:variable name="uy" select="$dy div ($length + number($length = 0))"/>
    <xsl:variable name="dashed" select="contains($kind, 'Dependency') or $kind = 'Include' or $kind = 'Extend'
                                        or contains($kind, 'Realization') or contains($kind, 'Realisation')"/>
    <g class="connection">
      <line x1="{$cx}" y1="{$cy}" x2="{$ex}" y2="{$ey}">
        <xsl:if test="$dashed"><xsl:attribute name="stroke-dasharray">12,8</xsl:attribute></xsl:if>
      </line>
      <xsl:choose>
        <xsl:when test="$kind = 'Generalization' or $kind = 'Generalization of' or contains($kind, 'Realization')
                        or contains($kind, 'Realisation')">
          <xsl:call-template name="head">
            <xsl:with-param name="ex" select="$ex"/><xsl:with-param name="ey" select="$ey"/>
            <xsl:with-param name="ux" select="$ux"/><xsl:with-param name="uy" select="$uy"/>
            <xsl:with-param name="shape" select="'triangle'"/>
          </xsl:call-template>
        </xsl:when>
        <xsl:when test="$kind = 'composition' or $kind = 'aggregation'">
          <xsl:call-template name="head">
            <xsl:with-param name="ex" select="$ex"/><xsl:with-param name="ey" select="$ey"/>
            <xsl:with-param name="ux" select="$ux"/><xsl:with-param name="uy" select="$uy"/>
            <xsl:with-param name="shape" select="$kind"/>
          </xsl:call-template>
        </xsl:when>
        <xsl:when test="$kind = 'Transition target' or $kind = 'Dependency' or $kind = 'Include' or $kind = 'Extend'
                        or $kind = 'navigable' or $kind = 'Contains' or $kind = 'Message' or $kind = 'Next'">
          <xsl:call-template name="head">
            <xsl:with-param name="ex" select="$ex"/><xsl:with-param name="ey" select="$ey"/>
            <xsl:with-param name="ux" select="$ux"/><xsl:with-param name="uy" select="$uy"/>
            <xsl:with-param name="shape" select="'arrow'"/>
          </xsl:call-template>
        </xsl:when>
      </xsl:choose>
      <!-- The connection back the other way says the same again: its text is left out. -->
      <xsl:if test="normalize-space($label) != '' and not($kind = 'Transition source' or $kind = 'Specialization'
                    or $kind = 'Specialized by' or $kind = 'Dependency from' or $kind = 'Included by'
                    or $kind = 'Extended by' or $kind = 'Contained in')">
        <!-- A third of the way from the source, so the texts of a pair of opposite connections
             stand apart. -->
        <xsl:variable name="lx" select="$cx - ($cx - $ex) div 3"/>
        <xsl:variable name="ly" select="$cy - ($cy - $ey) div 3"/>
        <xsl:variable name="lw" select="string-length($label) * 9 + 8"/>
        <rect class="label-ground" x="{$lx - $lw div 2}" y="{$ly - 13}" width="{$lw}" height="24" fill="{$ground}" stroke="none"/>
        <text class="relationship" x="{$lx}" y="{$ly + 6}" text-anchor="middle" font-size="16" fill="{$ink}" stroke="none">
          <xsl:value-of select="$label"/>
        </text>
      </xsl:if>
    </g>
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
        <polyline class="arrow" points="{$bx + $px},{$by + $py} {$ex},{$ey} {$bx - $px},{$by - $py}"/>
      </xsl:when>
      <xsl:when test="$shape = 'triangle'">
        <polygon class="triangle" fill="{$ground}" points="{$bx + $px},{$by + $py} {$ex},{$ey} {$bx - $px},{$by - $py}"/>
      </xsl:when>
      <xsl:otherwise>
        <xsl:variable name="mx" select="$ex + $ux * $len * 0.5"/>
        <xsl:variable name="my" select="$ey + $uy * $len * 0.5"/>
        <polygon class="{$shape}" points="{$ex},{$ey} {$mx + $px * 0.8},{$my + $py * 0.8} {$bx},{$by} {$mx - $px * 0.8},{$my - $py * 0.8}">
          <xsl:attribute name="fill">
            <xsl:choose><xsl:when test="$shape = 'composition'"><xsl:value-of select="$lineInk"/></xsl:when><xsl:otherwise><xsl:value-of select="$ground"/></xsl:otherwise></xsl:choose>
          </xsl:attribute>
        </polygon>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Square root by Newton's method from a close first guess. -->
  <xsl:template name="sqrt">
    <xsl:param name="value"/>
    <xsl:param name="guess" select="($value + 1) div 2"/>
    <xsl:param name="steps" select="5"/>
    <xsl:choose>
      <xsl:when test="$value &lt;= 0">0</xsl:when>
      <xsl:when test="$steps = 0"><xsl:value-of select="$guess"/></xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="sqrt">
          <xsl:with-param name="value" select="$value"/>
          <xsl:with-param name="guess" select="($guess + $value div $guess) div 2"/>
          <xsl:with-param name="steps" select="$steps - 1"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

</xsl:stylesheet>
